#include "automation/DispatchObject.h"

#include "automation/AutomationError.h"
#include "automation/Text.h"

namespace k58627 {

namespace {

const Variant& missingValue() {
  static const Variant missing = Variant::missing();
  return missing;
}

// Whether a parameter or member is a password ("Password", "WritePassword",
// "PasswordTemplate", ...): its value never goes into a trace in the clear.
bool namesPassword(std::string_view name) { return lowerText(name).find("password") != std::string::npos; }

// The parameter an argument binds to: its own name when named, the member's
// parameter at its position otherwise, the member itself for an assigned value.
std::string_view boundParameter(const MemberTable::Member& member, CallKind kind, const std::vector<Arg>& args,
                                size_t index) {
  if (!args[index].name.empty()) return args[index].name;
  if (kind == CallKind::Put && index + 1 == args.size()) return member.name;
  return index < member.params.size() ? std::string_view(member.params[index]) : std::string_view();
}

// An argument as a trace shows it: "Name:=value", a password as "***".
std::string describe(const Arg& arg, std::string_view parameter) {
  std::string text = arg.name.empty() ? std::string() : arg.name + ":=";
  if (!arg.value.isMissing() && namesPassword(parameter)) return text + "\"***\"";
  return text + arg.value.debugString();
}

}  // namespace

const Variant& Params::operator[](size_t i) const {
  if (i >= slots_.size() || !slots_[i]) return missingValue();
  return slots_[i]->value;
}

bool Params::has(size_t i) const { return !(*this)[i].isMissing(); }

const Variant& Params::required(size_t i) const {
  if (!has(i)) throw AutomationError::standard(errc::ArgumentNotOptional);
  return (*this)[i];
}

void Params::setOut(size_t i, Variant value) {
  if (i < slots_.size() && slots_[i]) slots_[i]->value = std::move(value);
}

const Variant& Params::value() const { return assigned_ ? assigned_->value : missingValue(); }

MemberTable& MemberTable::add(Member member) {
  if (member.id == 0) member.id = nextId_;
  if (member.id >= nextId_ && member.id < 0x10000) nextId_ = member.id + 1;
  byName_.emplace(member.name, members_.size());
  byLowerName_.emplace(lowerText(member.name), members_.size());
  byId_.emplace(member.id, members_.size());
  members_.push_back(std::move(member));
  return *this;
}

MemberTable& MemberTable::setDefault(std::string_view name) {
  auto found = byLowerName_.find(lowerText(name));
  if (found != byLowerName_.end()) default_ = found->second;
  return *this;
}

const MemberTable::Member* MemberTable::find(DispId id) const {
  if (id == kDispIdValue) return default_ ? &members_[*default_] : nullptr;
  auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : &members_[found->second];
}

std::optional<DispId> MemberTable::idOf(std::string_view name) const {
  if (auto exact = byName_.find(name); exact != byName_.end()) return members_[exact->second].id;
  auto found = byLowerName_.find(lowerText(name));
  if (found == byLowerName_.end()) return std::nullopt;
  return members_[found->second].id;
}

void DispatchObject::beforeCall(const MemberTable::Member&, CallKind) {}

DispId DispatchObject::idOfName(std::string_view name) {
  if (auto id = members().idOf(name)) return *id;
  throw AutomationError::standard(errc::NoSuchMember, errorSource());
}

Variant DispatchObject::invoke(DispId id, CallKind kind, std::vector<Arg>& args) {
  const MemberTable::Member* member = members().find(id);
  if (!member) throw AutomationError::standard(errc::NoSuchMember, errorSource());
  CallRecord record{className(), member->name, kind, {}, false, 0};
  if (observer_ && observer_->recording()) {
    for (size_t i = 0; i < args.size(); ++i) record.args.push_back(describe(args[i], boundParameter(*member, kind, args, i)));
  }
  try {
    Variant result = run(*member, kind, args);
    if (observer_) observer_->record(std::move(record));
    return result;
  } catch (const AutomationError& error) {
    record.failed = true;
    record.errorNumber = error.number();
    if (observer_) observer_->record(std::move(record));
    throw;
  }
}

Variant DispatchObject::run(const MemberTable::Member& member, CallKind kind, std::vector<Arg>& args) {
  bool isPut = kind == CallKind::Put;
  if (isPut ? !member.put : !member.get) throw AutomationError::standard(errc::NoSuchMember, errorSource());
  beforeCall(member, kind);
  if (observer_) {
    if (auto fault = observer_->takeFault(className(), member.name)) throw *fault;
  }
  Arg* assigned = nullptr;
  size_t count = args.size();
  if (isPut) {
    if (args.empty()) throw AutomationError::standard(errc::WrongArgumentCount, errorSource());
    assigned = &args.back();
    --count;
  }
  std::vector<Arg*> slots(member.params.size(), nullptr);
  size_t positional = 0;
  for (size_t i = 0; i < count; ++i) {
    Arg& arg = args[i];
    if (arg.name.empty()) {
      if (positional >= slots.size()) {
        if (!member.variadic) throw AutomationError::standard(errc::WrongArgumentCount, errorSource());
        slots.push_back(nullptr);
      }
      slots[positional++] = &arg;
      continue;
    }
    size_t j = 0;
    while (j < member.params.size() && !equalsIgnoringCase(member.params[j], arg.name)) ++j;
    if (j == member.params.size() || slots[j]) {
      throw AutomationError::standard(errc::NamedArgumentNotFound, errorSource());
    }
    slots[j] = &arg;
  }
  Params params(std::move(slots), assigned);
  if (isPut) {
    member.put(*this, params);
    return {};
  }
  return member.get(*this, params);
}

}  // namespace k58627
