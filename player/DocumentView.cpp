#include "player/DocumentView.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "automation/IgnoreFailure.h"
#include "player/Translation.h"

namespace k58627::player {

namespace {

// Runs one part of the view; a part the document cannot give is left out.
void part(const std::function<void()>& body) { ignoreFailure(body); }

std::string formFieldState(const Auto& field, Language l) {
  int32_t type = field.get("Type").toInt();
  std::string name;
  part([&] { name = field.get("Name").str(); });
  std::string out = name.empty() ? "" : name + " ";
  if (type == 71)
    return out + in(l, "case à cocher ", "check box ") + (field.get("CheckBox").get("Value").toBool() ? "[x]" : "[ ]");
  if (type == 83) {
    Auto list = field.get("DropDown").get("ListEntries");
    std::string entries;
    int32_t n = list.get("Count").toInt();
    for (int32_t i = 1; i <= n; ++i) entries += (i > 1 ? " | " : "") + list.get("Item", i).get("Name").str();
    return out + in(l, "liste déroulante (", "drop-down (") + entries + ")";
  }
  std::string result;
  part([&] { result = field.get("Result").str(); });
  return out + (type == 70 ? in(l, "texte \"", "text \"") + result + "\"" : "type " + std::to_string(type));
}

std::string hyperlinkLine(const Auto& h) {
  std::string address = h.get("Address").str(), sub = h.get("SubAddress").str();
  return address + (sub.empty() ? "" : "#" + sub);
}

std::string revisionLine(const Auto& r, Language l) {
  int32_t type = r.get("Type").toInt();
  std::string kind = type == 1   ? in(l, "a inséré", "inserted")
                     : type == 2 ? in(l, "a supprimé", "deleted")
                                 : in(l, "a modifié", "changed");
  return r.get("Author").str() + " " + kind + " \"" + r.get("Range").get("Text").str() + "\"";
}

// The marks of the document's bookmarks by character position, last first
// ("[s01>" at the start, "<s01]" at the end); none when they cannot be read.
std::multimap<int32_t, std::string, std::greater<>> bookmarkMarks(const Auto& doc) {
  std::multimap<int32_t, std::string, std::greater<>> marks;
  part([&] {
    Auto bookmarks = doc.get("Bookmarks");
    int32_t n = bookmarks.get("Count").toInt();
    for (int32_t i = 1; i <= n; ++i) {
      Auto b = bookmarks.get("Item", i);
      std::string name = b.get("Name").str();
      Auto range = b.get("Range");
      marks.emplace(range.get("End").toInt(), "<" + name + "]");
      marks.emplace(range.get("Start").toInt(), "[" + name + ">");
    }
  });
  return marks;
}

// The document's text with its bookmarks marked, paragraphs on lines of their own.
void writeText(std::ostream& out, const Auto& doc) {
  std::string text = doc.call("Range").get("Text").str();
  // Positions count characters; the text is UTF-8. Marks go in from the end
  // so that earlier offsets stay right.
  std::vector<size_t> byteOf;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) byteOf.push_back(i);
  byteOf.push_back(text.size());
  for (const auto& [at, mark] : bookmarkMarks(doc))
    if (at >= 0 && static_cast<size_t>(at) < byteOf.size()) text.insert(byteOf[static_cast<size_t>(at)], mark);
  std::replace(text.begin(), text.end(), '\r', '\n');
  out << text << (text.empty() || text.back() != '\n' ? "\n" : "");
}

// A numbered list of a collection's items under a title; nothing when the
// collection is empty, an item that cannot be read says so in its place.
void writeList(std::ostream& out, const Auto& doc, const char* title, const char* collection,
               const std::function<std::string(const Auto&)>& line, Language l) {
  part([&] {
    Auto items = doc.get(collection);
    int32_t n = items.get("Count").toInt();
    if (n == 0) return;
    out << title << in(l, " :\n", ":\n");
    for (int32_t i = 1; i <= n; ++i) {
      std::string text;
      try {
        text = line(items.get("Item", i));
      } catch (const AutomationError& e) {
        text = in(l, "(illisible : ", "(unreadable: ") + e.description() + ")";
      }
      out << "  " << i << ". " << text << "\n";
    }
  });
}

// Protection, change tracking and unsaved changes, each when it applies.
void writeState(std::ostream& out, const Auto& doc, Language l) {
  part([&] {
    int32_t protection = doc.get("ProtectionType").toInt();
    if (protection != -1) out << in(l, "Protégé (type ", "Protected (kind ") << protection << ")\n";
  });
  part([&] {
    if (doc.get("TrackRevisions").toBool()) out << in(l, "Suivi des modifications activé\n", "Track changes is on\n");
  });
  part([&] {
    if (!doc.get("Saved").toBool()) out << in(l, "Modifications non enregistrées\n", "Unsaved changes\n");
  });
}

std::string view(const Auto& doc, Language l) {
  std::ostringstream out;
  part([&] { out << "== " << doc.get("FullName").str() << "\n"; });
  part([&] { writeText(out, doc); });
  writeList(
      out, doc, in(l, "Champs", "Fields"), "Fields",
      [](const Auto& f) { return "{" + f.get("Code").get("Text").str() + "}"; }, l);
  writeList(
      out, doc, in(l, "Champs de formulaire", "Form fields"), "FormFields",
      [l](const Auto& f) { return formFieldState(f, l); }, l);
  writeList(out, doc, in(l, "Liens hypertexte", "Hyperlinks"), "Hyperlinks", hyperlinkLine, l);
  writeList(
      out, doc, in(l, "Révisions", "Revisions"), "Revisions", [l](const Auto& r) { return revisionLine(r, l); }, l);
  writeState(out, doc, l);
  return out.str();
}

}  // namespace

std::string showActiveDocument(const DispatchPtr& application, Language l) {
  Auto doc;
  try {
    if (!application) return in(l, "Word n'est pas ouvert.\n", "No word processor is running.\n");
    doc = Auto(application).get("ActiveDocument");
  } catch (const AutomationError& e) {
    return in(l, "Aucun document actif (", "No active document (") + e.description() + ").\n";
  }
  return view(doc, l);
}

std::string showDocument(const DispatchPtr& application, const std::string& name, Language l) {
  Auto doc;
  try {
    if (!application) return in(l, "Word n'est pas ouvert.\n", "No word processor is running.\n");
    doc = Auto(application).get("Documents").get("Item", name);
  } catch (const AutomationError& e) {
    return in(l, "Aucun document ouvert « ", "No open document \"") + name + in(l, " » (", "\" (") + e.description() +
           ").\n";
  }
  return view(doc, l);
}

std::string listDocuments(const DispatchPtr& application, Language l) {
  if (!application) return in(l, "Word n'est pas ouvert.\n", "No word processor is running.\n");
  std::ostringstream out;
  try {
    Auto documents = Auto(application).get("Documents");
    std::string active;
    part([&] { active = Auto(application).get("ActiveDocument").get("FullName").str(); });
    int32_t n = documents.get("Count").toInt();
    if (n == 0) return in(l, "Aucun document n'est ouvert.\n", "No document is open.\n");
    for (int32_t i = 1; i <= n; ++i) {
      std::string fullName = documents.get("Item", i).get("FullName").str();
      out << (fullName == active ? "* " : "  ") << fullName << "\n";
    }
  } catch (const AutomationError& e) {
    out << in(l, "(les documents ne peuvent pas être listés : ", "(the documents cannot be listed: ") << e.description()
        << ")\n";
  }
  return out.str();
}

}  // namespace k58627::player
