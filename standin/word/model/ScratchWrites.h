#pragma once
// Scratch writes: while a ScratchWrites lives, writeFileAtomically puts each
// file in place without waiting for the disk (no fsync, no FlushFileBuffers).
// Only for a host whose every file is scratch, in temporary folders that it
// removes before it exits (the demo): each write is still atomic for every
// reader, but a crash of the machine may lose it, as it would lose the
// temporary folders. Every other write is flushed to disk before it is put in
// place, so a save that reports success is on disk.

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
