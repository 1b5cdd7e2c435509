// What every program of the game sets up for its process before the game starts.
#pragma once

namespace tivlo {

// A save past the file-size limit (ulimit -f) would otherwise kill the process with SIGXFSZ,
// leaving an empty temporary file; ignored, the write fails with EFBIG and the save is handled
// as on a full disk: the old file stays whole and the run goes on.
void ignoreFileSizeSignal();

}  // namespace tivlo
