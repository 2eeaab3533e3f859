/* korvel: analysis engine for flexible retaining walls.
 *
 * Two ways in.
 *
 * IKORVEL, the classic entry point: the caller writes the run-control file
 * NAMES.dat (ten lines: version text, three lines for the caller, then the
 * paths of the input data file, the output report, the plot data file, the
 * iteration monitoring file, the generated p-y curve file and the generated
 * earth pressure file) into the current directory, writes the input data
 * file, and calls IKORVEL with the two handshake values below. Each call
 * runs on an analysis state at its defaults (the calling thread's own,
 * cleared where the call before wrote), so no call sees what an earlier one
 * read or named; but NAMES.dat lies in the current directory, which the
 * whole process shares, so IKORVEL calls must not overlap.
 *
 * The in-memory interface (korvel_run_text, korvel_run_path): the input is
 * given as text or as a path, the classic files are written to a folder of
 * the caller's choice or not at all, and the result comes back as an opaque
 * object with accessors: per problem (or stage) its outcome, iteration
 * count, warnings and tables, the report text of a run without files, and
 * the engine's console lines. These calls touch no current directory and
 * no process-wide variable: calls on different threads may run at the same
 * time.
 *
 * The engine never ends its host process.
 */
#ifndef KORVEL_KORVEL_H
#define KORVEL_KORVEL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The handshake: IKORVEL runs only when called with these two values. */
#define KORVEL_HANDSHAKE_FIRST ((int32_t)1447)
#define KORVEL_HANDSHAKE_SECOND ((int32_t)300913)

/* Results of IKORVEL. */
#define KORVEL_RUN_DONE 0            /* the run ended; whatever the analysis found, and
                                        input errors, are in the output report */
#define KORVEL_HANDSHAKE_MISMATCH 1  /* wrong handshake values: no file opened or touched */
#define KORVEL_STOPPED 10            /* 10 + code: a generator stopped the run with a stop
                                        code (10: a stop without a code, or no run: NAMES.dat
                                        missing, shorter than eight lines, holding a path
                                        longer than 255 characters, or naming no input data
                                        file or no output report); the files were flushed
                                        and closed */

int32_t IKORVEL(int32_t first, int32_t second);

/* ------------------------------------------------------------------ */
/* The in-memory interface                                             */

#if defined(__GNUC__)
#define KORVEL_API __attribute__((visibility("default")))
#else
#define KORVEL_API
#endif

/* The library's version, "MAJOR.MINOR.PATCH"; also the version text the
 * report header of the in-memory interface shows. */
KORVEL_API const char* korvel_version(void);

/* What a run takes beside its input. Start from KORVEL_OPTIONS_INIT (all
 * zero) and set what you need; a null pointer to the options means the
 * defaults. */
typedef struct korvel_options {
  /* The folder the classic files go to: STEM.out (report), STEM.plt (plot
   * data), STEM.itr (iteration monitoring), STEM.pyg and STEM.epg
   * (generated p-y curves and earth pressure, when the problems generate
   * them), STEM being the input's name without its extension. NULL: no
   * file is written; the report text is kept in the result. */
  const char* folder;
  /* The input's name as the report header shows it (and the STEM of the
   * files). NULL: "input.dat" for text, the path itself for a path. */
  const char* name;
  /* Nonzero: the report header shows the date and time below instead of
   * the local time of the call (reproducible reports). */
  int fixed_time;
  int year, month, day, hour, minute, second; /* month 1..12 */
  /* Nonzero, in a run without files: keep no report, plot data or
   * iteration text (they are not even formatted; the fastest run). The
   * outcomes, warnings, tables and console lines are kept all the same. */
  int no_texts;
  /* The checks made beside each analysis (see "Checks" below): the factor
   * on the passive pressure of the embedment check (0: 1.5), and the moment
   * capacities of cross sections 1 to moment_capacity_count for the bending
   * check (lb-in or kN-m; 0 or NULL: no capacity, no bending check). */
  double passive_factor;
  const double* moment_capacities; /* at most KORVEL_MAX_CROSS_SECTIONS are used */
  size_t moment_capacity_count;
  /* Nonzero: keep no tables in the result (korvel_table_rows gives 0), for
   * a caller that reads the classic files instead; the memory of a run is
   * then that of one problem whatever the number of problems, apart from
   * a few hundred bytes per problem for its outcome and warnings. */
  int no_tables;
} korvel_options;

/* The most cross sections an input holds. */
#define KORVEL_MAX_CROSS_SECTIONS 100

#define KORVEL_OPTIONS_INIT {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0}

/* The result of a run: opaque, read through the accessors below, freed
 * with korvel_result_free. */
typedef struct korvel_result korvel_result;

/* Runs the input data given as `length` bytes of text. Returns NULL only
 * when memory runs out; every other failure is told by the result. */
KORVEL_API korvel_result* korvel_run_text(const char* text, size_t length,
                                          const korvel_options* options);
/* Runs the input data file at `path`, read as the run goes (read whole
 * before the run when the run writes over it: an input in the folder named
 * as one of the run's own files). */
KORVEL_API korvel_result* korvel_run_path(const char* path, const korvel_options* options);
/* Runs from the run-control file NAMES.dat in the current directory, as
 * IKORVEL does (the version text, the input and every file as NAMES.dat
 * names them; `options` gives only the time), into a result. Reads the
 * current directory: calls must not overlap a change of it. */
KORVEL_API korvel_result* korvel_run_names(const korvel_options* options);
/* Frees a result (NULL is allowed). */
KORVEL_API void korvel_result_free(korvel_result* result);

/* How the run ended. */
#define KORVEL_COMPLETED 0   /* every problem was read and analysed */
#define KORVEL_INPUT_ERROR 1 /* a record could not be accepted; the problem's outcome and
                                the report say which */
#define KORVEL_STOP_CODE 2   /* a generator stopped the run (korvel_result_stop_code) */
#define KORVEL_NOT_RUN 3     /* nothing ran: the input could not be read, a path was too
                                long, or the report could not be created; the console
                                lines say why */
KORVEL_API int korvel_result_status(const korvel_result* result);
KORVEL_API int korvel_result_stop_code(const korvel_result* result);
/* The engine's console lines (" READ SOIL DATA....", its warnings, why a
 * run did not start), each ended by a newline; "" when there are none. */
KORVEL_API const char* korvel_result_console(const korvel_result* result);
/* The text of the output report, the plot data and the iteration
 * monitoring of a run without files; "" when the run wrote files. */
KORVEL_API const char* korvel_result_report(const korvel_result* result);
KORVEL_API const char* korvel_result_plot_data(const korvel_result* result);
KORVEL_API const char* korvel_result_iterations_text(const korvel_result* result);
/* The path of the output report the run wrote; "" for a run without files. */
KORVEL_API const char* korvel_result_report_path(const korvel_result* result);

/* The problems (or stages), in the order they ended; `problem` below counts
 * from 0. An input error in a continuation record adds a second entry for
 * the problem it ends. */
KORVEL_API size_t korvel_problem_count(const korvel_result* result);
/* The problem's number within the run (1 for the first). */
KORVEL_API int korvel_problem_number(const korvel_result* result, size_t problem);
/* Nonzero for a construction stage of a stage run. */
KORVEL_API int korvel_problem_is_stage(const korvel_result* result, size_t problem);
/* The title line, trailing blanks removed. */
KORVEL_API const char* korvel_problem_title(const korvel_result* result, size_t problem);

/* How a problem ended. */
#define KORVEL_CLOSED 0                    /* the iteration closed within the tolerance */
#define KORVEL_DEFLECTION_LIMIT_EXCEEDED 1 /* beyond the maximum allowable deflection */
#define KORVEL_NOT_CLOSED 2                /* the maximum number of iterations was reached */
#define KORVEL_SINGLE_SOLVE 3              /* a maximum of 0 iterations: one solve */
#define KORVEL_PROBLEM_INPUT_ERROR 4       /* a record of the problem could not be accepted */
#define KORVEL_PROBLEM_STOPPED 5           /* a stop code ended the run in this problem */
/* One of the above; -1 for a problem beyond the count. */
KORVEL_API int korvel_problem_outcome(const korvel_result* result, size_t problem);
/* The iteration count of the analysis. */
KORVEL_API int korvel_problem_iterations(const korvel_result* result, size_t problem);
/* Nonzero when the iteration from the previous problem's deflections
 * failed and was run again from zero deflections. */
KORVEL_API int korvel_problem_restarted(const korvel_result* result, size_t problem);
/* 1 English units (in, lb), 2 SI units (m, kN); 0 when the problem ended
 * before its control records were read. */
KORVEL_API int korvel_problem_unit_system(const korvel_result* result, size_t problem);
/* Of an analysis that did not close or exceeded the deflection limit: the
 * station with the largest deflection of its last solve (-1 otherwise, or
 * when no deflection there is a finite number), that deflection and the
 * maximum allowable deflection (in or m). */
KORVEL_API int korvel_problem_peak_station(const korvel_result* result, size_t problem);
KORVEL_API double korvel_problem_peak_deflection(const korvel_result* result, size_t problem);
KORVEL_API double korvel_problem_deflection_limit(const korvel_result* result, size_t problem);
/* The warnings the report gives for the problem, one line of text each. */
KORVEL_API size_t korvel_problem_warning_count(const korvel_result* result, size_t problem);
KORVEL_API const char* korvel_problem_warning(const korvel_result* result, size_t problem,
                                              size_t warning);

/* The tables of a problem, each a block of rows of doubles, row after row.
 * Lengths in in (English) or m (SI), forces in lb or kN.
 *   KORVEL_STATIONS   stations 0..NI of an analysis that gave results:
 *                     depth (station times the increment), deflection,
 *                     slope (rad), moment, shear, soil reaction (per unit
 *                     length), net force per station, EI
 *   KORVEL_TIE_BACKS  number, station, depth (ft or m), spacing (ft or m),
 *                     area, horizontal angle (deg), horizontal force per
 *                     station, force per station along the tie back, force
 *                     per tie back, prestress force
 *   KORVEL_PRESSURE   the earth pressure rows: depth, load per unit length
 *                     of wall, then total, effective active, uniform-
 *                     pressure part, diagram, surcharge and water pressure
 *                     times the width
 *   KORVEL_CURVES     the p-y curve points: curve number (from 1), position
 *                     (station of a user curve, depth of a generated one),
 *                     y, p (per unit length)
 * These are the rows of the plot data file, at full precision. */
#define KORVEL_STATIONS 0
#define KORVEL_TIE_BACKS 1
#define KORVEL_PRESSURE 2
#define KORVEL_CURVES 3
/* Columns of a table (0 for an unknown table) and the name of each. */
KORVEL_API size_t korvel_table_columns(int table);
KORVEL_API const char* korvel_table_column_name(int table, size_t column);
KORVEL_API size_t korvel_table_rows(const korvel_result* result, size_t problem, int table);
/* The rows * columns values; NULL when the table has no row. Valid until
 * the result is freed. */
KORVEL_API const double* korvel_table_values(const korvel_result* result, size_t problem,
                                             int table);

/* Checks. Beside each analysis that reached its iteration (closed or
 * not), the limit-equilibrium check of the embedment: the simplified
 * cantilever method for a wall without support, free earth support for a
 * wall with one support level (docs/embedment_check.md). */
#define KORVEL_EMBEDMENT_NOT_MADE 0       /* the problem ended before its analysis */
#define KORVEL_EMBEDMENT_DOES_NOT_APPLY 1 /* korvel_embedment_reason says why */
#define KORVEL_EMBEDMENT_CANTILEVER 2
#define KORVEL_EMBEDMENT_FREE_EARTH_SUPPORT 3
KORVEL_API int korvel_embedment_method(const korvel_result* result, size_t problem);
KORVEL_API const char* korvel_embedment_reason(const korvel_result* result, size_t problem);
/* The values of the check; depths below the excavation (embedments) and of
 * the support in ft (English) or m (SI). The required embedment is NaN when
 * no embedment up to the search limit reaches the passive factor. */
#define KORVEL_EMBEDMENT_DEPTH 0             /* the wall's embedment */
#define KORVEL_EMBEDMENT_FACTOR_OF_SAFETY 1  /* passive over driving moment at it */
#define KORVEL_EMBEDMENT_PASSIVE_FACTOR 2    /* the factor the required embedment is for */
#define KORVEL_EMBEDMENT_REQUIRED 3          /* the embedment that factor requires */
#define KORVEL_EMBEDMENT_SEARCH_LIMIT 4      /* the deepest embedment tried */
#define KORVEL_EMBEDMENT_SUPPORT_DEPTH 5     /* free earth support: depth of the support */
KORVEL_API double korvel_embedment_value(const korvel_result* result, size_t problem, int which);
/* The bending check, made when capacities were given and the analysis has
 * results: |M| / moment capacity at stations 0..NI (0 where no capacity
 * applies), its largest value, the depth of that value (ft or m) and its
 * cross section. */
KORVEL_API int korvel_section_check_made(const korvel_result* result, size_t problem);
KORVEL_API double korvel_section_max_utilisation(const korvel_result* result, size_t problem);
KORVEL_API double korvel_section_max_depth(const korvel_result* result, size_t problem);
KORVEL_API int korvel_section_max_cross_section(const korvel_result* result, size_t problem);
KORVEL_API size_t korvel_section_station_count(const korvel_result* result, size_t problem);
KORVEL_API const double* korvel_section_utilisation(const korvel_result* result,
                                                    size_t problem);

/* Number text as the engine writes it: the shortest text that reads back to
 * `value` (as C++'s std::to_chars writes it), at `out`, which holds at least
 * KORVEL_SHORTEST_ROOM characters; no terminating zero. Returns the length. */
#define KORVEL_SHORTEST_ROOM 32
KORVEL_API size_t korvel_shortest_text(double value, char* out);
/* m times 10^e for |e| <= KORVEL_LARGEST_EXACT_POWER, one correctly rounded
 * operation: the value of the decimal m 10^e for a whole m below 2^53. */
#define KORVEL_LARGEST_EXACT_POWER 22
KORVEL_API double korvel_times_power_of_ten(double m, int e);
/* The free-format records as the engine reads them, for a front end that
 * reads or converts an input data file: the length of the value at the
 * start of `text` (`length` characters that start with none of a blank, a
 * comma and a slash). A quoted text runs to its closing quote (a doubled
 * quote is part of it); the value then runs to the next blank, comma or
 * slash. At `star` (when not NULL): the position of the value's first '*'
 * (r*value repeats the value r times), or (size_t)-1 when it has none. */
KORVEL_API size_t korvel_scan_value(const char* text, size_t length, size_t* star);

#ifdef __cplusplus
}
#endif

#endif /* KORVEL_KORVEL_H */
