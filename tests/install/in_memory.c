/* A C program built against the installed korvel: the input data file
 * named by the first argument runs in memory, without files; its first
 * problem must close with a station table whose top row lies at depth 0
 * and whose columns are named; a broken input must come back as an input
 * error with its message in the report, and the next call must be clean. */
#include <korvel/korvel.h>
#include <stdio.h>
#include <string.h>

static int fail(const char* what) {
  fprintf(stderr, "in-memory run: %s\n", what);
  return 1;
}

int main(int argc, char** argv) {
  korvel_options options = KORVEL_OPTIONS_INIT;
  korvel_result* result;
  size_t rows;
  const double* values;
  const char* broken = "broken\n1 0 1 1 0 1 1 x\n";
  if (argc != 2) return fail("usage: in_memory INPUT.dat");
  result = korvel_run_path(argv[1], &options);
  if (result == NULL) return fail("no result");
  if (korvel_result_status(result) != KORVEL_COMPLETED) return fail("the run did not complete");
  if (korvel_problem_count(result) < 1) return fail("no problem");
  if (korvel_problem_outcome(result, 0) != KORVEL_CLOSED) return fail("not closed");
  rows = korvel_table_rows(result, 0, KORVEL_STATIONS);
  values = korvel_table_values(result, 0, KORVEL_STATIONS);
  if (rows < 2 || values == NULL || values[0] != 0.0) return fail("no station table");
  if (korvel_table_columns(KORVEL_STATIONS) != 8 ||
      strcmp(korvel_table_column_name(KORVEL_STATIONS, 1), "deflection") != 0) {
    return fail("the station columns are not as documented");
  }
  if (strstr(korvel_result_report(result), "END OF ANALYSIS") == NULL) return fail("no report");
  printf("%s: %d iterations, %u stations, deflection at the top %g\n",
         korvel_problem_title(result, 0), korvel_problem_iterations(result, 0), (unsigned)rows,
         values[1]);
  korvel_result_free(result);

  result = korvel_run_text(broken, strlen(broken), NULL);
  if (result == NULL || korvel_result_status(result) != KORVEL_INPUT_ERROR) {
    return fail("a broken input was not an input error");
  }
  if (strstr(korvel_result_report(result), "ERROR") == NULL) return fail("no error message");
  korvel_result_free(result);

  result = korvel_run_path(argv[1], NULL);
  if (result == NULL || korvel_result_status(result) != KORVEL_COMPLETED) {
    return fail("the call after a broken input did not complete");
  }
  korvel_result_free(result);
  printf("korvel %s ran in memory\n", korvel_version());
  return 0;
}
