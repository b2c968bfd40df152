// The accessible tree as the page reads it (browser_accessible.h). Text is escaped as JSON needs:
// quotes, backslashes and control characters; the rest of the UTF-8 goes as it is. Names and
// descriptions go in the words a synthesiser says right (user/accessible_speech.h), and each
// value with those words beside it, for what the page has read out; the value itself is what the
// dialog shows.
#include "main/browser/browser_accessible.h"

#include <cstdio>

#include "host/browser/browser_imports.h"
#include "user/accessible_speech.h"
#include "user/window_tree.h"

namespace host::browser {
namespace {

namespace ax = user::accessible;

// The switch has no default, so a compiler that checks enumerations can report a role without a
// name; such a role falls through to the last return and goes out as an empty string.
const char* RoleName(ax::Role role) {
  switch (role) {
    case ax::Role::Dialog: return "dialog";
    case ax::Role::Graph: return "graph";
    case ax::Role::Notice: return "notice";
    case ax::Role::Instructions: return "instructions";
    case ax::Role::Row: return "row";
    case ax::Role::Button: return "button";
    case ax::Role::EntryBox: return "entry";
    case ax::Role::Properties: return "properties";
    case ax::Role::TextLine: return "line";
  }
  return "";
}

void AppendString(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // The escape's six characters and the terminating null take seven bytes.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  json += '"';
}

// Writes its comma first, so the object must already hold a member; the name goes in unescaped and
// has to be a plain literal.
void AppendField(std::string& json, const char* name, std::string_view text) {
  json += ",\"";
  json += name;
  json += "\":";
  AppendString(json, text);
}

void AppendField(std::string& json, const char* name, long long number) {
  json += ",\"";
  json += name;
  json += "\":" + std::to_string(number);
}

void AppendFlag(std::string& json, const char* name, bool flag) {
  json += ",\"";
  json += name;
  json += flag ? "\":true" : "\":false";
}

// The id opens the object without a comma and each later member brings its own, so the id has to
// stay first.
void AppendNode(std::string& json, const ax::Node& node) {
  json += "{\"id\":" + std::to_string(node.id);
  AppendField(json, "parent", node.parent);
  AppendField(json, "role", RoleName(node.role));
  AppendField(json, "row", node.row);
  AppendField(json, "name", ax::SpeechOf(node.name));
  AppendField(json, "description", ax::SpeechOf(node.description));
  AppendField(json, "value", node.value);
  AppendField(json, "spoken", ax::SpeechOf(node.value));
  json += ",\"bounds\":[" + std::to_string(node.bounds.left) + "," + std::to_string(node.bounds.top) + "," +
          std::to_string(node.bounds.right) + "," + std::to_string(node.bounds.bottom) + "]";
  AppendFlag(json, "focusable", node.focusable);
  AppendFlag(json, "focused", node.focused);
  AppendFlag(json, "editable", node.editable);
  AppendField(json, "caret", node.caret);
  AppendField(json, "anchor", node.anchor);
  json += '}';
}

}  // namespace

std::string AccessibleTreeJson(const ax::Tree& tree, std::uint64_t seen) {
  std::string json = "{\"version\":" + std::to_string(tree.version);
  AppendField(json, "focused", tree.focused);
  // A removed node shows only by its absence from this list. With `seen` 7, a layout version of 9
  // sends every id, and one of 5 leaves the list out.
  if (tree.layoutVersion > seen) {
    json += ",\"order\":[";
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) json += (i ? "," : "") + std::to_string(tree.nodes[i].id);
    json += ']';
  }
  json += ",\"nodes\":[";
  bool first = true;
  for (const ax::Node* node : ax::ChangedSince(tree, seen)) {
    if (!first) json += ',';
    first = false;
    AppendNode(json, *node);
  }
  json += "]}";
  return json;
}

void SendAccessibleChanges() {
  static std::uint64_t sent = 0;
  const HWND dialog = user::ActiveTopLevel();
  if (!dialog) return;
  if (!ax::IsAttached(dialog)) {
    ax::Attach(dialog);
    // What an earlier dialog was sent says nothing of this one, so the comparison starts again
    // from 0.
    sent = 0;
  }
  const ax::Tree& tree = ax::Rebuild(dialog);
  // The tree has to be rebuilt before this test, which keeps a wait without changes from calling
  // the page.
  if (tree.version == sent) return;
  const std::string json = AccessibleTreeJson(tree, sent);
  host_accessible_tree(json.data(), static_cast<int>(json.size()));
  // Moved on only after the JSON is built from the old value; set earlier, it would make the
  // tree's own version the starting point and hide the changes.
  sent = tree.version;
}

}  // namespace host::browser
