#include "standin/word/model/text/JsonReading.h"

#include "automation/Cancellation.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word::json {
std::string typeName(const Json& value) {
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_boolean()) return "true or false";
  if (value.is_null()) return "null";
  if (value.is_array()) return "an array";
  return "an object";
}

namespace {

void expect(bool ok, const Json& value, const std::string& where, const char* expected) {
  if (!ok) fail(where, std::string("expected ") + expected + ", found " + typeName(value));
}

// Refuses arrays and objects nested deeper than kMaximumJsonDepth before the
// parser sees them: the parsed value's copies and its writing recurse once per
// level. One pass over the bytes, brackets inside strings skipped.
void checkNesting(std::string_view content) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (i % (1 << 20) == 0) throwIfCancellationRequested();
    const char c = content[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaximumJsonDepth) {
        throw ModelError("not valid JSON: arrays and objects nested more than " + std::to_string(kMaximumJsonDepth) +
                         " deep");
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

}  // namespace

Json parse(std::string_view content) {
  checkNesting(content);
  try {
    return Json::parse(content.begin(), content.end());
  } catch (const nlohmann::json::exception& error) {  // parse_error, and out_of_range for a number too large
    std::string what = error.what();
    const auto bracket = what.find("] ");
    if (what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) what = what.substr(bracket + 2);
    // The token the parser last read is echoed shortened: it may be a number of a million digits.
    for (const std::string_view before : {"; last read: '", "parsing '"}) {
      const auto token = what.find(before);
      if (token == std::string::npos || what.back() != '\'') continue;
      const std::size_t from = token + before.size();
      what = what.substr(0, from) + echoedToken(std::string_view(what).substr(from, what.size() - from - 1)) + "'";
      break;
    }
    throw ModelError("not valid JSON: " + what);
  }
}

std::string member(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string element(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

void fail(const std::string& where, const std::string& problem) {
  throw ModelError(where.empty() ? problem : where + ": " + problem);
}

void requireObject(const Json& value, const std::string& where) {
  expect(value.is_object(), value, where, "an object");
}
void requireArray(const Json& value, const std::string& where) { expect(value.is_array(), value, where, "an array"); }

void allowOnly(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const auto name : allowed) known = known || key == name;
    if (!known) fail(where, "unknown member \"" + echoedToken(key) + "\"");
  }
}

const Json& required(const Json& object, const std::string& where, std::string_view key) {
  const auto found = object.find(std::string(key));
  if (found == object.end()) fail(where, "the member \"" + std::string(key) + "\" is missing");
  return *found;
}

std::string asString(const Json& value, const std::string& where) {
  expect(value.is_string(), value, where, "a string");
  return value.get<std::string>();
}

bool asBool(const Json& value, const std::string& where) {
  expect(value.is_boolean(), value, where, "true or false");
  return value.get<bool>();
}

std::int64_t asInteger(const Json& value, const std::string& where, std::int64_t minimum, std::int64_t maximum) {
  expect(value.is_number_integer(), value, where, "a whole number");
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
    fail(where, "the number is too large");
  }
  const auto number = value.get<std::int64_t>();
  if (number < minimum || number > maximum) {
    fail(where,
         std::to_string(number) + " is not between " + std::to_string(minimum) + " and " + std::to_string(maximum));
  }
  return number;
}

std::string stringOr(const Json& object, const std::string& where, std::string_view key, std::string fallback) {
  const auto found = object.find(std::string(key));
  return found == object.end() ? fallback : asString(*found, member(where, key));
}

bool boolOr(const Json& object, const std::string& where, std::string_view key, bool fallback) {
  const auto found = object.find(std::string(key));
  return found == object.end() ? fallback : asBool(*found, member(where, key));
}

}  // namespace k58627::standin::word::json
