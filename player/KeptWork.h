#pragma once
// KeptWork: the learner's work written out of the word processor into a folder
// of its own, so that nothing is lost when the module's close-down removes
// its working files (or renames them, or deletes the template it made).
//
// Into the folder go, first, the files of the working folder as they are on
// disk (other kept folders left out), then, over them, the current state of
// every document open in the word processor, saved or not: a document of the
// working folder under its path there, any other (the template in the models
// folder, a document the learner made and never saved) under its name. No
// open document is renamed or saved: the word processor sees no change.
//
// In the Ooxml form every document is written as an Office Open XML package
// named for one (.docx, or .dotx for a template), as another word processor
// wants it; files that are no documents are copied as they are.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "player/Stage.h"

namespace k58627::player {

enum class KeptForm { AsSaved, Ooxml };

struct KeptWork {
  std::string folder;                 // where the work was written
  std::vector<std::string> files;     // what was written, relative to folder, in order
  std::vector<std::string> problems;  // what could not be written, one line each
  // For each file written, the working document (or file) it holds: its path
  // in the working folder, or the name of an open document kept under its name.
  std::map<std::string, std::string> sources;
};

// Writes the work into folder (made when missing). word: the word processor
// the learner works in (null: the files on disk only).
KeptWork keepWork(Stage& stage, const DispatchPtr& word, const std::string& workFolder, const std::string& folder,
                  KeptForm form);

// A folder of the working folder for kept work that does not exist yet:
// "kept-701-20270104-101502" (the exercise, the local date and time), with
// "-2", "-3"... when one of that name exists.
std::string newKeptFolder(const std::string& workFolder, int32_t question);

// Whether a name of the working folder is a kept folder ("kept-...").
bool isKeptFolderName(const std::string& name);

// The name a document's file gets in the form: itself AsSaved; for Ooxml, its
// extension made .docx (.dotx for a .dot or .dotx template).
std::string keptName(const std::string& name, KeptForm form);

}  // namespace k58627::player
