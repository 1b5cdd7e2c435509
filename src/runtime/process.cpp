/*
 * Sets SIGXFSZ to ignored process-wide, on platforms that define it.
 */
#include "runtime/process.h"

#include <csignal>

namespace tivlo {

void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace tivlo
