/*
 * Walks every record of a run in the order the engine reads them, handing each grammar Record to a
 * RecordIo that reads or writes it. enter, enter_item and leave keep a stack of table paths, and
 * value and keep store integers under the current path, so a value given inside one table is found
 * again by the same path. Each branch and loop asks value or count, so the records holding those
 * keys must be recorded first. Nothing here clears kept_, so a later problem sees what an earlier
 * one kept.
 */
#include "record_walk.h"

#include <functional>

namespace korvel::named {

void RecordIo::enter(std::string_view key) {
  // The root entry of where_ is empty, so a top-level key gets no leading slash: entering "wall"
  // then "section" gives "wall/section".
  where_.push_back(where().empty() ? std::string(key) : where() + "/" + std::string(key));
  entered(key, -1);
}

void RecordIo::enter_item(std::string_view key, int i) {
  // Items are named key#i with a 0-based i: item 2 of cross_section inside wall is
  // "wall/cross_section#2".
  const std::string name = std::string(key) + "#" + std::to_string(i);
  where_.push_back(where().empty() ? name : where() + "/" + name);
  entered(key, i);
}

void RecordIo::leave() {
  // Each leave must pair with an earlier enter or enter_item, so the root entry stays for where().
  where_.pop_back();
  left();
}

std::string RecordIo::key_path(std::string_view key) const {
  std::string path = where().empty() ? std::string(key) : where() + "/" + std::string(key);
  // Dots become slashes, so "py_factors.point" asked from the top matches the path of "point"
  // asked inside py_factors.
  for (char& c : path) {
    if (c == '.') c = '/';
  }
  return path;
}

int RecordIo::value(std::string_view key) const {
  const auto found = kept_.find(key_path(key));
  // A path never kept reads as 0, the engine's starting value.
  return found == kept_.end() ? 0 : found->second;
}

void RecordIo::keep(std::string_view key, int value) { kept_[key_path(key)] = value; }

int RecordIo::kept_value(const std::string& path) const {
  const auto found = kept_.find(path);
  return found == kept_.end() ? 0 : found->second;
}

namespace {

// Each of the n items of the array `key`, with `body` run inside it.
void items(RecordIo& io, std::string_view key, int n, const std::function<void()>& body) {
  for (int i = 0; i < n; ++i) {
    io.enter_item(key, i);
    body();
    io.leave();
  }
}

void inside(RecordIo& io, std::string_view key, const std::function<void()>& body) {
  io.enter(key);
  body();
  io.leave();
}

// Records of one reserved value each, `n` of them.
void reserved_values(RecordIo& io, int n) {
  for (int i = 0; i < n; ++i) io.record(grammar().reserved_value);
}

// A moment-curvature list: its count record, then its points.
void points(RecordIo& io, const Record& count_record) {
  io.record(count_record);
  // The count is asked only after the count record is recorded, from the current table.
  items(io, "point", io.count("point"), [&] { io.record(grammar().moment_point); });
}

void elastic_section(RecordIo& io) {
  const Grammar& g = grammar();
  int tapered = 0;
  inside(io, "top", [&] {
    io.record(g.properties_1);
    io.record(g.properties_2);
    // tapered is read inside "top", where the top records put it; outside, it would be another
    // path.
    tapered = io.value("tapered");
  });
  if (tapered > 0) {
    inside(io, "bottom", [&] {
      io.record(g.properties_1);
      io.record(g.properties_2_bottom);
    });
  }
  io.record(g.aisc);
  io.record(g.aisc_name);
}

void nonlinear_section(RecordIo& io) {
  const Grammar& g = grammar();
  inside(io, "nonlinear_section", [&] {
    io.record(g.nonlinear_1);
    io.record(g.nonlinear_2);
    io.record(g.nonlinear_3);
  });
  // aisc_name lies between the two nonlinear_section tables, in the classic record order.
  io.record(g.aisc_name);
  inside(io, "nonlinear_section", [&] {
    io.record(g.rebar_options);
    io.record(g.transverse);
    items(io, "rebar", io.count("rebar"), [&] { io.record(g.bar); });
    io.record(g.strand_options);
    items(io, "strand", io.count("strand"), [&] { io.record(g.bar); });
    io.record(g.list_options);
    // One record per reserved value; a list_length of 0 or less gives none.
    reserved_values(io, io.value("list_length"));
    io.record(g.hardening);
    io.record(g.strain_hardening);
    // Both values must be positive for the strain list to be read.
    if (io.value("strain_list_length") > 0 && io.value("strain_option4") > 0) {
      reserved_values(io, io.value("strain_list_length"));
    }
  });
}

void cross_section(RecordIo& io) {
  io.record(grammar().cross_section_kind);
  io.record(grammar().section_name);
  // nonlinear comes from the kind record just recorded; 0 chooses the elastic records.
  if (io.value("nonlinear") == 0) {
    elastic_section(io);
  } else {
    nonlinear_section(io);
  }
}

// The wall sections, cross sections, EI sets and moment-curvature tables.
void wall(RecordIo& io, int sections) {
  const Grammar& g = grammar();
  inside(io, "wall", [&] {
    items(io, "section", sections, [&] { io.record(g.wall_section); });
    // m serves both loops, so each cross_section#i table is entered again for its moment-curvature
    // levels.
    const int m = io.count("cross_section");
    items(io, "cross_section", m, [&] { cross_section(io); });
    const int sets = io.count("ei_set");
    // ei_reserved comes only when there is at least one EI set.
    if (sets > 0) {
      io.record(g.ei_reserved);
      items(io, "ei_set", sets, [&] {
        io.record(g.ei_thrust);
        points(io, g.ei_points_count);
      });
    }
    items(io, "cross_section", m, [&] {
      io.record(g.levels_count);
      items(io, "level", io.count("level"), [&] {
        io.record(g.level_thrust);
        points(io, g.table_points_count);
      });
    });
  });
}

// Loads, restraints, tie backs and p-y modification factors.
void supports(RecordIo& io) {
  const Grammar& g = grammar();
  io.record(g.load_count);
  items(io, "load", io.count("load"), [&] { io.record(g.load); });
  io.record(g.restraint_count);
  items(io, "restraint", io.count("restraint"), [&] { io.record(g.restraint); });
  items(io, "tie_back", io.count("tie_back"), [&] { io.record(g.tie_back); });
  // The point array of py_factors is counted before entering it; with no points, no p-y records
  // come at all.
  if (io.count("py_factors.point") > 0) {
    inside(io, "py_factors", [&] {
      io.record(g.py_combination);
      items(io, "point", io.count("point"), [&] { io.record(g.py_factor); });
    });
  }
}

// The wall and water, surcharge and soil records.
void soil(RecordIo& io) {
  const Grammar& g = grammar();
  inside(io, "soil", [&] {
    io.record(g.wall_and_water);
    inside(io, "surcharge", [&] { io.record(g.surcharge); });
    io.record(g.surcharge_count);
    items(io, "surcharge_line", io.count("surcharge_line"), [&] { io.record(g.surcharge_line); });
    io.record(g.soil);
    items(io, "layer", io.count("layer"), [&] {
      io.record(g.layer);
      inside(io, "at_top", [&] { io.record(g.layer_values); });
      inside(io, "at_bottom", [&] { io.record(g.layer_values); });
    });
  });
}

// Whether the engine reads user p-y curves from the input: not when the
// pressure curves of earth pressure option 4 stand for them, nor when the
// p-y curve option has none.
bool reads_user_curves(int earth_pressure, int py_curves, int n) {
  // For example: earth pressure 4 gives false; py_curves 2 with n = 0 gives false; py_curves 0 or
  // 1 gives true even when n is 0, and the loop then runs no times; py_curves 3 gives false.
  if (earth_pressure == 4) return false;
  if (py_curves == 2) return n > 0;
  return py_curves <= 1;
}

void problem(RecordIo& io) {
  const Grammar& g = grammar();
  io.title();
  io.record(g.control_1);
  inside(io, "analysis", [&] { io.record(g.control_2); });
  items(io, "specified", io.count("specified"), [&] { io.record(g.specified); });
  // These are read after control_1 and control_2, whose keys they come from.
  const int earth_pressure = io.value("earth_pressure");
  const int py_curves = io.value("py_curves");
  const int sections = io.count("wall.section");
  if (sections > 0) {
    wall(io, sections);
    supports(io);
    // Earth pressure 1 reads a pressure table instead of the soil records, unless py_curves is 2.
    if (earth_pressure >= 2 || py_curves == 2) soil(io);
    if (earth_pressure == 1) {
      io.record(g.pressure_count);
      items(io, "pressure", io.count("pressure"), [&] { io.record(g.pressure_point); });
    }
  }
  const int n = io.count("curve");
  if (reads_user_curves(earth_pressure, py_curves, n)) {
    items(io, "curve", n, [&] {
      io.record(g.curve);
      items(io, "point", io.count("point"), [&] { io.record(g.curve_point); });
    });
  }
  io.record(g.continuation);
}

}  // namespace

void walk_run(RecordIo& io) {
  for (;;) {
    problem(io);
    const int code = io.value("continuation");
    // A code of 0, or one equal to stages (say both 3), ends the run.
    if (code == 0 || code == io.value("stages")) return;
    // A false return also ends the run, even when the continuation asks for more.
    if (!io.next_problem()) return;
  }
}

}  // namespace korvel::named
