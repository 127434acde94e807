/* A call or two of each family, from C. Usage: client [LEVEL THAT THE PROCESSOR SHOULD GET] */
#include <orb.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures;

static void check(int holds, const char* what) {
  if (holds) return;
  printf("failed: %s\n", what);
  ++failures;
}
#define CHECK(condition) check(condition, #condition)

static void callCore(void) {
  int16_t* values = orbMalloc(40 * sizeof *values);
  CHECK(orbsSet_16s(0x123, values, 40) == orbStatusNoError);
  CHECK(orbsLShiftC_16s(values, 4, values, 40) == orbStatusNoError && values[20] == 0x1230);
  CHECK(strcmp(orbGetStatusString(orbsZero_8u(NULL, 1)), "Null pointer error") == 0);
  orbFree(values);
}

int main(int argc, char** argv) {
  const int level = argc > 1 ? atoi(argv[1]) : 5;
#ifdef SEES_LEVEL
  extern int32_t orbCpuVariant;
  CHECK(orbCpuVariant == level);
#endif
  (void)level;
  callCore();
  return failures != 0;
}
