// A folder in the file system's own form: separators, "." and "..", and the
// end of the text, as the platform reports a current folder.
#include <gtest/gtest.h>

#include <string>

#include "standin/desktop/FolderForm.h"

namespace k58627::standin {
namespace {

TEST(FolderForm, SeparatorsDotsAndTheEndAreTheFileSystems) {
  struct Case {
    const char* written;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/Cours", "/tmp/Cours"},
      {"/tmp/Cours/", "/tmp/Cours"},
      {"/tmp/Cours//", "/tmp/Cours"},
      {"/tmp/./Cours/.", "/tmp/Cours"},
      {"/tmp/Autre/../Cours/", "/tmp/Cours"},
      {"/tmp/Élèves/Леся/", "/tmp/Élèves/Леся"},
      {"/", "/"},
      {"/..", "/"},
      {"/tmp/..", "/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(folderInSystemForm(c.written), c.expected) << c.written;
}

}  // namespace
}  // namespace k58627::standin
