#pragma once
// Model databases as file bytes, made with the shipped schema, for tests of
// what reads or installs them.

#include <string>

// A model database of the given version that knows the model key.
std::string ModelDatabaseBytes(const std::string& version, const std::string& model = "CAR_ESC");
