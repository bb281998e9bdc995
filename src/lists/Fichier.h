#pragma once
// Fichier: one working file of a question, as the record that crosses the
// component's interface by value (NomSource, NomDest, Modele).

#include <string>

#include "automation/Variant.h"

namespace k58627 {

struct Fichier {
  std::string NomSource;  // the name under which the host delivers the file ("15862701.doc")
  std::string NomDest;    // the name under which the exercise uses it ("Association.doc")
  bool Modele = false;    // a template, which goes to the models folder

  // The record as an automation value, fields in declaration order.
  Variant toVariant() const;
  // Error 13 when the value is no Fichier record.
  static Fichier fromVariant(const Variant& value);
};

}  // namespace k58627
