#pragma once
// Model databases as file bytes, made with the shipped schema, for tests of
// what reads or installs them.

#include <filesystem>
#include <string>

// A model database of the given version that knows the model key.
std::string ModelDatabaseBytes(const std::string& version, const std::string& model = "CAR_ESC");

// A database made by the SQL text, as file bytes.
std::string DatabaseBytes(const std::string& sql);

// A shipped model database ("car", "esc"): the shipped schema and the
// shipped "<name>.sql", with extraSql run after them.
std::string ShippedDatabaseBytes(const std::string& name, const std::string& extraSql = "");

// Copies of the model databases the build makes, put in Folder as a program
// folder holds them, so that the start finds each family's database. Copies,
// not links: a test may update or replace them in place.
void CopyBuiltModelDatabases(const std::filesystem::path& Folder);
