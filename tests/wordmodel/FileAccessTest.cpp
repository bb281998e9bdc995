// Reading a file whole: every size, read with its first bytes on the stack or
// sized by the file's status, comes back byte for byte; what is not a file is
// refused, and a pipe does not wait for a writer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "automation/Cancellation.h"
#include "automation/FileFaults.h"
#include "standin/word/model/io/FileAccess.h"
#include "standin/word/model/io/ScratchWrites.h"
#include "support/TempFolder.h"

namespace k58627::standin::word {
namespace {

using k58627::testing::TempFolder;

FileAccessError readError(const std::string& path) {
  try {
    readWholeFile(path);
  } catch (const FileAccessError& error) {
    return error;
  }
  ADD_FAILURE() << "read " << path;
  return FileAccessError(FileProblem::Malformed, "");
}

TEST(FileAccess, EverySizeIsReadWhole) {
  TempFolder folder;
  for (std::size_t size : {0u, 1u, 846u, 16383u, 16384u, 16385u, 32768u, 100001u}) {
    SCOPED_TRACE(size);
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i * 7 % 26);
    EXPECT_EQ(readWholeFile(folder.write("f.doc", content)), content);
  }
}

TEST(FileAccess, WhatIsNotAReadableFileIsRefused) {
  TempFolder folder;
  const FileAccessError missing = readError(folder.file("absent.doc"));
  EXPECT_EQ(missing.kind(), FileProblem::NotFound);
  EXPECT_STREQ(missing.what(), "the file does not exist");
  EXPECT_EQ(readError(folder.file("absent/a.doc")).kind(), FileProblem::NotFound);
  EXPECT_EQ(readError(folder.write("plain.txt", "x") + "/a.doc").kind(), FileProblem::NotFound);

  ::mkdir(folder.file("dossier.doc").c_str(), 0755);
  const FileAccessError directory = readError(folder.file("dossier.doc"));
  EXPECT_EQ(directory.kind(), FileProblem::Unreadable);
  EXPECT_STREQ(directory.what(), "this is a folder, not a file");
}

TEST(FileAccess, APipeWithoutWriterReadsAsEmptyAtOnce) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("tube.doc").c_str(), 0644), 0);
  EXPECT_EQ(readWholeFile(folder.file("tube.doc")), "");
}

TEST(FileAccess, AFileOverTheLimitIsRefusedAfterTheLimitAndOneByte) {
  TempFolder folder;
  for (std::size_t limit : {std::size_t{10}, std::size_t{16384}, std::size_t{40000}}) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(readWholeFile(folder.write("f.doc", std::string(limit, 'a')), limit).size(), limit);
    const std::string over = folder.write("g.doc", std::string(limit + 1, 'a'));
    try {
      readWholeFile(over, limit);
      ADD_FAILURE() << "read";
    } catch (const FileAccessError& error) {
      EXPECT_EQ(error.kind(), FileProblem::Malformed);
      EXPECT_EQ(std::string(error.what()),
                "the file is larger than " + describeSize(limit) + ", the most that is read of one file");
    }
  }
  EXPECT_EQ(describeSize(kMaximumFileSize), "256 MiB");
  EXPECT_EQ(describeSize(16384), "16 KiB");
  // A stream without end stops at the limit.
  EXPECT_STREQ(readError("/dev/zero").what(), "the file is larger than 256 MiB, the most that is read of one file");
}

// Every file operation of a save fails in turn, with each of the errors a full
// or failing disk gives: the save fails with WriteFailed naming the system's
// reason, the old file is whole and no temporary file is left; scratch writes
// (which move the old file aside) likewise.
TEST(FileAccess, ASaveWhoseAnyFileOperationFailsLeavesTheOldFileAndNoTemporaryFile) {
  for (const bool scratch : {false, true}) {
    SCOPED_TRACE(scratch ? "scratch writes" : "flushed writes");
    std::optional<ScratchWrites> scratchWrites;
    if (scratch) scratchWrites.emplace();
    TempFolder folder;
    const std::string path = folder.write("f.doc", "ancien");
    NthFileOperationFails counting;
    {
      ScopedFileFaults faults(counting);
      writeFileAtomically(path, "nouveau");
    }
    ASSERT_GE(counting.count(), 4u);  // open, write, chmod, rename at least
    const int errors[] = {ENOSPC, EIO, EACCES};
    for (std::size_t n = 1; n <= counting.count(); ++n) {
      const int error = errors[n % 3];
      SCOPED_TRACE(std::string(fileOperationName(counting.seen()[n - 1].operation)) + " " + std::strerror(error));
      folder.write("f.doc", "ancien");
      NthFileOperationFails failing(n, error);
      std::optional<FileAccessError> failure;
      {
        ScopedFileFaults faults(failing);
        try {
          writeFileAtomically(path, "nouveau");
        } catch (const FileAccessError& e) {
          failure = e;
        }
      }
      ASSERT_TRUE(failing.fired());
      const std::string now = folder.read("f.doc");
      EXPECT_TRUE(now == "ancien" || (now == "nouveau" && !failure)) << now;
      if (failure) {
        EXPECT_EQ(failure->kind(), FileProblem::WriteFailed);
        EXPECT_NE(std::string(failure->what()).find(std::strerror(error)), std::string::npos) << failure->what();
      }
      EXPECT_EQ(folder.entries(), std::vector<std::string>{"f.doc"});
    }
  }
}

TEST(FileAccess, AReadWhoseOpenOrReadFailsIsUnreadableWithTheReason) {
  TempFolder folder;
  const std::string path = folder.write("f.doc", std::string(40000, 'a'));
  for (const std::size_t n : {1u, 2u, 3u}) {
    NthFileOperationFails failing(n, EIO);
    ScopedFileFaults faults(failing);
    const FileAccessError error = readError(path);
    EXPECT_EQ(error.kind(), FileProblem::Unreadable);
    EXPECT_NE(std::string(error.what()).find(std::strerror(EIO)), std::string::npos) << error.what();
  }
}

// A cancellation requested before a save puts its file in place stops it: the
// old file stays, no temporary file is left; a read stops as well.
TEST(FileAccess, ARequestedCancellationStopsASaveAndAReadCleanly) {
  TempFolder folder;
  const std::string path = folder.write("f.doc", "ancien");
  requestCancellation(15);
  EXPECT_THROW(writeFileAtomically(path, "nouveau"), Cancelled);
  EXPECT_THROW(readWholeFile(folder.write("g.doc", std::string(40000, 'a'))), Cancelled);
  clearCancellation();
  EXPECT_EQ(folder.read("f.doc"), "ancien");
  EXPECT_EQ(folder.entries().size(), 2u);
  writeFileAtomically(path, "nouveau");
  EXPECT_EQ(folder.read("f.doc"), "nouveau");
}

}  // namespace
}  // namespace k58627::standin::word
