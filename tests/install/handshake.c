/* A C program built against the installed korvel: a call with a wrong
 * handshake must be refused with result 1 and touch no file. */
#include <korvel/korvel.h>
#include <stdio.h>

int main(void) {
  const int32_t result = IKORVEL(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND + 1);
  if (result != 1) {
    fprintf(stderr, "IKORVEL with a wrong handshake gave %d, not 1\n", (int)result);
    return 1;
  }
  printf("IKORVEL refused the wrong handshake\n");
  return 0;
}
