// Stands in for a file system without locks, as some network and FUSE file systems are: every
// flock fails with ENOLCK. Loaded before the C library with LD_PRELOAD.
#include <cerrno>

extern "C" int flock(int, int) {
  errno = ENOLCK;
  return -1;
}
