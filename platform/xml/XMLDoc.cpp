/*
 * Wraps pugixml so that callers hold bare node pointers, which each accessor turns back into a
 * pugi::xml_node for the length of one call. Loading parses text into the one tree the document
 * owns, and DocumentElement hands out its root, from which child lists lead further down. Null
 * pointers pass through as pugixml's empty node, so a chain of lookups needs no checks between
 * steps.
 */
#include "platform/xml/XMLDoc.h"

#include <pugixml.hpp>

#include "platform/rtl/FileReads.h"
#include "platform/rtl/RttiDecl.h"

std::string TXmlNode::NodeName() const { return pugi::xml_node(FNode).name(); }

std::string TXmlNode::Text() const { return pugi::xml_node(FNode).text().get(); }

TXmlNodeList TXmlNode::ChildNodes() const { return TXmlNodeList(FNode); }

int TXmlNodeList::Count() const {
  int n = 0;
  for (pugi::xml_node child : pugi::xml_node(FParent).children())
    if (child.type() == pugi::node_element) ++n;
  return n;
}

// The index counts down on elements alone, as the type test comes first. In
// <r>hi<a/>there<b/></r>, Item(1) lowers it to 0 at a, passes the text by and returns b. A
// negative index or one past the end gives the null node.
TXmlNode TXmlNodeList::Item(int index) const {
  for (pugi::xml_node child : pugi::xml_node(FParent).children())
    if (child.type() == pugi::node_element && index-- == 0)
      return TXmlNode(child.internal_object());
  return TXmlNode();
}

TXmlNode TXmlNodeList::FindNode(const std::string& name) const {
  return TXmlNode(pugi::xml_node(FParent).child(name.c_str()).internal_object());
}

// A form holds the document as a non-visual component; it has no stored
// properties of its own.
const TClassInfo* TXMLDocument::Class() {
  static const TClassInfo* info = TClassDecl<TXMLDocument>("TXMLDocument", TComponent::Class());
  return info;
}

TXMLDocument::TXMLDocument(TComponent* AOwner)
    : TComponent(AOwner), FDocument(new pugi::xml_document) {}

TXMLDocument::~TXMLDocument() { delete FDocument; }

namespace {

// pugixml keeps what it parsed before an error, so the reset is what leaves the document empty.
void Check(const pugi::xml_parse_result& result, const std::string& what, pugi::xml_document& doc) {
  if (result) return;
  doc.reset();
  throw EXMLDocError(what + ": " + result.description() + " at offset " +
                     std::to_string(result.offset));
}

}  // namespace

void TXMLDocument::LoadFromFile(const std::string& fileName) {
  std::string text;
  const TFileReadFault fault = ReadFileLimited(fileName, kXmlFileLimit, text);
  if (fault == TFileReadFault::TooLarge) {
    FDocument->reset();
    throw EXMLDocError(fileName + ": larger than " + FileSizeLimitText(kXmlFileLimit));
  }
  if (fault != TFileReadFault::None) {
    FDocument->reset();
    throw EXMLDocError(fileName + ": File was not found or is no regular file");
  }
  // load_buffer parses a copy of its own, so text may go when this returns.
  Check(FDocument->load_buffer(text.data(), text.size()), fileName, *FDocument);
}

void TXMLDocument::LoadFromXML(const std::string& text) {
  Check(FDocument->load_buffer(text.data(), text.size()), "XML text", *FDocument);
}

void TXMLDocument::Clear() { FDocument->reset(); }

TXmlNode TXMLDocument::DocumentElement() const {
  return TXmlNode(FDocument->document_element().internal_object());
}
