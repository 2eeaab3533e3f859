// Reads a classic input file record by record, in the order of the record
// walk, into a named tree: values left unread stay out of the tree, counts
// become the lengths of their arrays, codes with a name become the name.
#include <string>

#include "classic_records.h"
#include "named_convert.h"
#include "named_tree.h"
#include "record_walk.h"

namespace korvel::named {

namespace {

// "an integer (increments)", "a number (a reserved value of the cross section)".
std::string what_of(const Field& f, std::string_view record) {
  const std::string name = !f.key.empty()   ? std::string(f.key)
                           : f.type == Type::count ? std::string(f.counts)
                                                   : "a reserved value of the " + std::string(record);
  if (f.type == Type::integer || f.type == Type::choice || f.type == Type::count) {
    return "an integer (" + name + ")";
  }
  if (f.type == Type::text) return "a text (" + name + ")";
  return "a number (" + name + ")";
}

class ClassicReader : public RecordIo {
 public:
  explicit ClassicReader(std::string text) : in_(std::move(text)) { stack_.push_back(&root_); }

  NamedTable root_;

  void title() override {
    std::string line;
    if (!in_.line(line)) throw ConvertError("line " + std::to_string(in_.line_number() + 1) +
                                            ": expected a title line, found the end of the file");
    NamedValue v;
    v.kind = NamedValue::Kind::text;
    v.text = line;
    table().values.emplace_back("title", v);
  }

  void record(const Record& r) override {
    in_.begin();
    for (const Field& f : r.fields) field(f, r.name);
    in_.end();
  }

  int count(std::string_view path) override { return value(path); }

  // The continuation that ended the run is the file's last record: lines
  // after it are problems the user meant to run, which a named file of
  // this run would leave out.
  void reject_unread_lines() {
    const int last = in_.line_number();
    int unread = 0;
    std::string line;
    while (in_.line(line)) unread += line.find_first_not_of(" \t\r") != std::string::npos;
    if (unread > 0) {
      throw ConvertError("line " + std::to_string(last) + ": the continuation record ended the run; " +
                         std::to_string(unread) + " lines after it are not read");
    }
  }

  bool next_problem() override {
    ++problem_;
    stack_.assign(1, &root_.item("problem", problem_ - 1));
    return true;
  }

 protected:
  void entered(std::string_view key, int item) override {
    stack_.push_back(item < 0 ? &table().table(key) : &table().item(key, item));
  }
  void left() override { stack_.pop_back(); }

 private:
  NamedTable& table() { return *stack_.back(); }

  void field(const Field& f, std::string_view record) {
    std::string token;
    if (!in_.next(token, what_of(f, record))) return;
    const std::string at = "line " + std::to_string(in_.line_number()) + ": expected ";
    NamedValue v;
    v.unit = unit_names(f.unit).english;
    if (f.type == Type::text) {
      v.kind = NamedValue::Kind::text;
      v.text = classic_text(token);
    } else if (f.type == Type::real || f.type == Type::reserved) {
      if (!classic_real(token, v.real)) throw ConvertError(at + what_of(f, record) + ", found '" + token + "'");
      if (f.type == Type::reserved) return;
      v.kind = NamedValue::Kind::real;
      v.unit = unit_text(f.unit);
      const Scale scale = classic_scale(f.unit, units_);
      if (!scale.identity() && !named_text_of(token, scale, v.literal)) {
        throw ConvertError(at + what_of(f, record) + ", found '" + token + "'");
      }
    } else {
      if (!classic_integer(token, v.integer)) throw ConvertError(at + what_of(f, record) + ", found '" + token + "'");
      if (f.type == Type::count) {
        keep(f.counts, static_cast<int>(v.integer));
        return;
      }
      keep(f.key, static_cast<int>(v.integer));
      if (f.key == "units") units_ = static_cast<int>(v.integer);
      const std::string_view name = choice_name(f.choices, static_cast<int>(v.integer));
      if (!name.empty()) {
        v.kind = NamedValue::Kind::name;
        v.text = name;
      }
      v.unit = {};
    }
    table().values.emplace_back(std::string(f.key), v);
  }

  std::string_view unit_text(Unit u) const {
    const UnitNames n = unit_names(u);
    return units_ == kSi ? n.si : n.english;
  }

  ClassicRecords in_;
  std::vector<NamedTable*> stack_;
  int problem_ = 0;
  int units_ = kEnglish;
};

}  // namespace

std::string classic_to_named(const std::string& classic) {
  ClassicReader reader(classic);
  walk_run(reader);
  reader.reject_unread_lines();
  return toml_text(reader.root_);
}

}  // namespace korvel::named
