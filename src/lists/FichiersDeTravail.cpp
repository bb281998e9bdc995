#include "lists/FichiersDeTravail.h"

namespace k58627 {

void FichiersDeTravail::add(const std::string& siNomSource, const std::string& siNomDest, bool biModele) {
  list_.add(Fichier{siNomSource, siNomDest, biModele});
}

const MemberTable& FichiersDeTravail::members() const {
  using Self = FichiersDeTravail;
  static const MemberTable table =
      Members<Self>()
          .method(
              "add", {"siNomSource", "siNomDest", "biModele"},
              [](Self& s, Params& p) {
                s.add(p.required(0).toString(), p.required(1).toString(), p.required(2).toBool());
                return Variant();
              },
              kAdd)
          .method(
              "count", {}, [](Self& s, Params&) { return Variant(s.count()); }, kCount)
          .param(
              "Item", {"noItem"}, [](Self& s, Params& p) { return s.Item(p.required(0).toInt32()).toVariant(); }, {},
              kItem)
          .build();
  return table;
}

}  // namespace k58627
