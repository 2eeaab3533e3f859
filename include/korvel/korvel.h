/* korvel: analysis engine for flexible retaining walls.
 *
 * The engine exports one function. The caller writes the run-control file
 * NAMES.dat (ten lines: version text, three lines for the caller, then the
 * paths of the input data file, the output report, the plot data file, the
 * iteration monitoring file, the generated p-y curve file and the generated
 * earth pressure file) into the current directory, writes the input data
 * file, and calls IKORVEL with the two handshake values below.
 *
 * Calls must not overlap: the engine keeps one process-wide analysis state,
 * built afresh at the start of every call, so no call sees what an earlier
 * one read or named.
 * The engine never ends its host process.
 */
#ifndef KORVEL_KORVEL_H
#define KORVEL_KORVEL_H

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

#ifdef __cplusplus
}
#endif

#endif /* KORVEL_KORVEL_H */
