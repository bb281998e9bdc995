#pragma once
// Checked access to parsed JSON for the file readers: every failure is a
// ModelError whose text starts with where in the file the problem lies
// ("bookmarks[2].name: expected a string, found a number").

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace k58627::standin::word::json {

using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects parse accepts.
inline constexpr int kMaximumJsonDepth = 200;

// Parses content; a syntax error names line and column, nesting deeper than
// kMaximumJsonDepth is refused.
Json parse(std::string_view content);

// "where.key", or "key" at the top.
std::string member(const std::string& where, std::string_view key);
std::string element(const std::string& where, std::size_t index);

// "a number", "an array", ... for messages.
std::string typeName(const Json& value);

[[noreturn]] void fail(const std::string& where, const std::string& problem);

void requireObject(const Json& value, const std::string& where);
void requireArray(const Json& value, const std::string& where);
// Fails on a member whose name is not in allowed.
void allowOnly(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed);
const Json& required(const Json& object, const std::string& where, std::string_view key);

std::string asString(const Json& value, const std::string& where);
bool asBool(const Json& value, const std::string& where);
std::int64_t asInteger(const Json& value, const std::string& where, std::int64_t minimum, std::int64_t maximum);

// Optional members with their defaults.
std::string stringOr(const Json& object, const std::string& where, std::string_view key, std::string fallback = {});
bool boolOr(const Json& object, const std::string& where, std::string_view key, bool fallback);

}  // namespace k58627::standin::word::json
