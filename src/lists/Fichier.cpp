#include "lists/Fichier.h"

#include "automation/AutomationError.h"

namespace k58627 {

Variant Fichier::toVariant() const {
  return Variant(makeRecord("Fichier", {{"NomSource", NomSource}, {"NomDest", NomDest}, {"Modele", Modele}}));
}

Fichier Fichier::fromVariant(const Variant& value) {
  const Record& record = value.toRecord();
  if (record.typeName != "Fichier") throw AutomationError::standard(errc::TypeMismatch);
  return Fichier{record.field("NomSource").toString(), record.field("NomDest").toString(),
                 record.field("Modele").toBool()};
}

}  // namespace k58627
