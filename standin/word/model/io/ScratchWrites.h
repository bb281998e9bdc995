#pragma once
// Scratch writes: while a ScratchWrites lives, writeFileAtomically puts each
// file in place without waiting for the disk (no fsync, no FlushFileBuffers),
// and on POSIX without renaming it over the file it replaces (the old one is
// moved aside first: see FileAccess.cpp). Only for a host whose every file is
// scratch, in temporary folders that it removes before it exits (the demo),
// and that reads them itself: a failed write still leaves the file as it was,
// but a reader in another process may find no file for the moment of the
// replacement, and a crash of the machine may lose the write, as it would lose
// the temporary folders. Every other write is flushed to disk before it is put
// in place by one rename, so a save that reports success is on disk and every
// reader sees the old file or the new one.

namespace k58627::standin::word {

class ScratchWrites {
 public:
  ScratchWrites();
  ~ScratchWrites();
  ScratchWrites(const ScratchWrites&) = delete;
  ScratchWrites& operator=(const ScratchWrites&) = delete;
};

// False while a ScratchWrites lives in the process.
bool writesFlushed();

}  // namespace k58627::standin::word
