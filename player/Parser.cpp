#include "player/Parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/Lexer.h"
#include "player/ScriptCheck.h"
#include "player/ScriptError.h"

namespace k58627::player {

namespace {

constexpr std::array<std::string_view, 4> kHostCalls = {"InitQuestion", "TestePoint", "Fermer", "Quitter"};
constexpr std::array<std::string_view, 15> kDirectives = {"folder",   "deliver", "expect", "case",   "print",
                                                          "trace",    "kill",    "hide",   "dialog", "balloon",
                                                          "readonly", "start",   "prompt", "escape", "close"};

bool isDirective(std::string_view word) {
  for (auto d : kDirectives)
    if (d == word) return true;
  return false;
}

class LineParser {
 public:
  explicit LineParser(std::string_view text)
      : source_(std::make_shared<const std::string>(text)), text_(*source_), tokens_(tokenize(text_)) {}

  Statement statement() {
    Statement s;
    s.source = source_;
    const Token& first = peek();
    if (first.kind == TokenKind::Name && isDirective(first.text) && !nextIs(1, TokenKind::Equal) &&
        !nextIs(1, TokenKind::Dot) && !nextIs(1, TokenKind::LeftParen)) {
      directive(s);
    } else if (first.kind == TokenKind::Name && isHostCall(first.text, &s.keyword) && !nextIs(1, TokenKind::Dot) &&
               !nextIs(1, TokenKind::Equal)) {
      s.kind = Statement::Kind::HostCall;
      advance();
      if (peek().kind == TokenKind::LeftParen && closingParenEndsLine()) {
        advance();
        s.args = arguments(TokenKind::RightParen);
        expect(TokenKind::RightParen);
      } else {
        s.args = arguments(TokenKind::End);
      }
    } else {
      callOrAssignment(s);
    }
    expect(TokenKind::End);
    return s;
  }

 private:
  // --- statements ---

  void callOrAssignment(Statement& s) {
    if (peek().kind == TokenKind::Name && lowerText(peek().text) == "set") advance();   // Set x = ...
    if (peek().kind == TokenKind::Name && lowerText(peek().text) == "call") advance();  // Call x.y(...)
    if (peek().kind != TokenKind::Name) fail("a statement starts with a name", peek());
    ExprPtr chain = postfix();
    if (peek().kind == TokenKind::Equal) {
      advance();
      s.kind = Statement::Kind::Assign;
      s.target = chain;
      s.value = expression();
      return;
    }
    if (chain->kind != Expr::Kind::Name && chain->kind != Expr::Kind::Member)
      fail("expected a member to call or assign", peek());
    s.kind = Statement::Kind::Call;
    s.target = chain;
    s.args = arguments(TokenKind::End);
  }

  void directive(Statement& s) {
    s.kind = Statement::Kind::Directive;
    s.keyword = advance().text;
    const std::string& k = s.keyword;
    if (k == "folder") {
      if (!atEnd()) s.args.push_back({{}, expression()});
    } else if (k == "deliver") {
      s.args.push_back({{}, expression()});
      if (acceptWord("as")) s.extra = expression();
    } else if (k == "expect") {
      expectation(s);
    } else if (k == "case") {
      if (peek().kind != TokenKind::Name) fail("expected a case name", peek());
      s.word = hyphenatedWord();
    } else if (k == "print") {
      s.args = arguments(TokenKind::End);
      if (s.args.empty()) fail("print needs a value", peek());
    } else if (k == "trace") {
      s.word = requireWord({"on", "off"});
    } else if (k == "kill" || k == "hide" || k == "dialog" || k == "balloon") {
      if (!atEnd()) s.args.push_back({{}, expression()});
    } else if (k == "readonly") {
      s.args.push_back({{}, expression()});
    } else if (k == "start") {
      s.word = requireWord({"excel"});
      if (acceptWord("with")) s.extra = expression();
    } else if (k == "prompt") {
      s.word = requireWord({"save", "discard", "cancel"});
    } else if (k == "close") {
      s.word = requireWord({"window"});
      windowDescription(s, {});
    }
  }

  // CLASS [CAPTION], then one of the trailing words when there are any.
  void windowDescription(Statement& s, std::initializer_list<std::string_view> trailing) {
    auto atTrailing = [&] {
      if (trailing.size() == 0) return atEnd();
      for (auto w : trailing)
        if (wordAhead() == w) return true;
      return false;
    };
    s.args.push_back({{}, concatenation()});
    if (!atEnd() && !atTrailing()) s.args.push_back({{}, concatenation()});
    if (trailing.size() > 0) s.trailing = requireWord(trailing);
  }

  void expectation(Statement& s) {
    if (peek().kind == TokenKind::Name && peek().text == "error" && !nextIs(1, TokenKind::Equal) &&
        !nextIs(1, TokenKind::NotEqual)) {
      advance();
      s.word = "error";
      s.args = arguments(TokenKind::End);
      if (s.args.empty() || !s.args.front().name.empty() || !s.args.front().value)
        fail("expect error needs the error number first", peek());
      return;
    }
    if (peek().kind == TokenKind::Name && peek().text == "file" && !nextIs(1, TokenKind::Equal) &&
        !nextIs(1, TokenKind::Dot)) {
      advance();
      s.word = "file";
      s.args.push_back({{}, concatenation()});
      s.trailing = requireWord({"exists", "missing", "read-only", "writable"});
      return;
    }
    if (peek().kind == TokenKind::Name && peek().text == "window" && !nextIs(1, TokenKind::Equal) &&
        !nextIs(1, TokenKind::Dot)) {
      advance();
      s.word = "window";
      windowDescription(s, {"exists", "missing", "visible", "hidden"});
      return;
    }
    s.args.push_back({{}, expression()});
  }

  // --- expressions ---
  //
  // From the loosest to the tightest binding: one comparison (= <> < <= > >=),
  // & joins, + and -, * and \, then - and Not before an operand, then a chain
  // of members. Each level made of one operator repeated is one node.

  ExprPtr expression() {
    enterNesting();
    size_t start = peek().column;
    ExprPtr left = concatenation();
    if (auto comparison = comparisonAt(peek().kind)) {
      advance();
      ExprPtr right = concatenation();
      auto e = make(Expr::Kind::Compare);
      e->object = left;
      e->right = right;
      e->comparison = *comparison;
      left = finish(e, start);
    }
    leaveNesting();
    return left;
  }

  static std::optional<Comparison> comparisonAt(TokenKind kind) {
    switch (kind) {
      case TokenKind::Equal:
        return Comparison::Equal;
      case TokenKind::NotEqual:
        return Comparison::NotEqual;
      case TokenKind::Less:
        return Comparison::Less;
      case TokenKind::LessEqual:
        return Comparison::LessOrEqual;
      case TokenKind::Greater:
        return Comparison::Greater;
      case TokenKind::GreaterEqual:
        return Comparison::GreaterOrEqual;
      default:
        return std::nullopt;
    }
  }

  ExprPtr concatenation() {
    size_t start = peek().column;
    ExprPtr first = additive();
    if (peek().kind != TokenKind::Ampersand) return first;
    auto e = make(Expr::Kind::Concat);
    e->operands.push_back(first);
    while (peek().kind == TokenKind::Ampersand) {
      advance();
      e->operands.push_back(additive());
    }
    return finish(e, start);
  }

  ExprPtr additive() {
    return arithmetic(&LineParser::multiplicative,
                      {{TokenKind::Plus, ArithmeticOperator::Add}, {TokenKind::Minus, ArithmeticOperator::Subtract}});
  }

  ExprPtr multiplicative() {
    return arithmetic(&LineParser::unary, {{TokenKind::Star, ArithmeticOperator::Multiply},
                                           {TokenKind::Backslash, ArithmeticOperator::Divide}});
  }

  // operand (op operand)* for the operators of one level, as one node.
  ExprPtr arithmetic(ExprPtr (LineParser::*operand)(),
                     std::initializer_list<std::pair<TokenKind, ArithmeticOperator>> levelOperators) {
    auto operatorAt = [&](TokenKind kind) -> std::optional<ArithmeticOperator> {
      for (const auto& [token, op] : levelOperators)
        if (token == kind) return op;
      return std::nullopt;
    };
    size_t start = peek().column;
    ExprPtr first = (this->*operand)();
    if (!operatorAt(peek().kind)) return first;
    auto e = make(Expr::Kind::Arithmetic);
    e->operands.push_back(first);
    while (auto op = operatorAt(peek().kind)) {
      advance();
      e->operators.push_back(*op);
      e->operands.push_back((this->*operand)());
    }
    return finish(e, start);
  }

  ExprPtr unary() {
    size_t start = peek().column;
    bool negate = peek().kind == TokenKind::Minus;
    bool invert = peek().kind == TokenKind::Name && lowerText(peek().text) == "not" && !nextIs(1, TokenKind::Dot);
    if (!negate && !invert) return postfix();
    enterNesting();
    advance();
    auto e = make(negate ? Expr::Kind::Negate : Expr::Kind::Not);
    e->object = unary();
    leaveNesting();
    return finish(e, start);
  }

  ExprPtr postfix() {
    size_t start = peek().column;
    int links = 0;
    ExprPtr e = primary();
    while (peek().kind == TokenKind::Dot) {
      enterNesting();
      ++links;
      advance();
      const Token& member = requireName("a member name after '.'");
      auto m = make(Expr::Kind::Member);
      m->object = e;
      m->name = member.text;
      parenthesizedArguments(*m);
      e = finish(m, start);
    }
    depth_ -= links;
    return e;
  }

  ExprPtr primary() {
    const Token& t = peek();
    size_t start = t.column;
    switch (t.kind) {
      case TokenKind::Number: {
        advance();
        auto e = make(Expr::Kind::Literal);
        e->literal = numberValue(t);
        return finish(e, start);
      }
      case TokenKind::String: {
        advance();
        auto e = make(Expr::Kind::Literal);
        e->literal = Variant(t.text);
        return finish(e, start);
      }
      case TokenKind::Name: {
        advance();
        auto e = make(Expr::Kind::Name);
        e->name = t.text;
        parenthesizedArguments(*e);
        return finish(e, start);
      }
      case TokenKind::LeftParen: {
        advance();
        ExprPtr inner = expression();
        expect(TokenKind::RightParen);
        return inner;
      }
      default:
        fail("expected a value", t);
    }
  }

  void parenthesizedArguments(Expr& e) {
    if (peek().kind != TokenKind::LeftParen) return;
    advance();
    e.hasParens = true;
    e.args = arguments(TokenKind::RightParen);
    expect(TokenKind::RightParen);
  }

  // Arguments up to (not including) the closing token: a, b, Name:=c, , d
  std::vector<Argument> arguments(TokenKind closing) {
    std::vector<Argument> args;
    if (peek().kind == closing) return args;
    while (true) {
      Argument a;
      if (peek().kind == TokenKind::Comma || peek().kind == closing) {
        // an omitted argument
      } else if (peek().kind == TokenKind::Name && nextIs(1, TokenKind::NamedArrow)) {
        a.name = advance().text;
        advance();
        a.value = expression();
      } else {
        if (!args.empty() && !args.back().name.empty()) fail("a positional argument cannot follow a named one", peek());
        a.value = expression();
      }
      args.push_back(std::move(a));
      if (peek().kind != TokenKind::Comma) break;
      advance();
    }
    if (peek().kind != closing) fail(std::string("expected ',' or ") + tokenKindName(closing), peek());
    return args;
  }

  // A whole number when it is written without a decimal point and fits in 32
  // bits, a double otherwise; a number no double holds is a fault of the script.
  static Variant numberValue(const Token& t) {
    double value = 0;
    auto [end, error] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
    if (error != std::errc() || end != t.text.data() + t.text.size() || !std::isfinite(value))
      throw ScriptError("number out of range", t.text);
    if (t.numberIsWhole && value <= std::numeric_limits<int32_t>::max()) return Variant(static_cast<int32_t>(value));
    return Variant(value);
  }

  // One more level of nesting; refused beyond kMaxNesting. A failure ends the
  // parse, so the count needs no restoring then.
  void enterNesting() {
    if (++depth_ > kMaxNesting) throw ScriptError("nested too deeply", abbreviated(text_.substr(peek().column)));
  }
  void leaveNesting() { --depth_; }

  // --- tokens ---

  const Token& peek() const { return tokens_[pos_]; }
  bool nextIs(size_t ahead, TokenKind kind) const {
    return pos_ + ahead < tokens_.size() && tokens_[pos_ + ahead].kind == kind;
  }
  bool atEnd() const { return peek().kind == TokenKind::End; }
  const Token& advance() {
    const Token& t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
  }
  void expect(TokenKind kind) {
    if (peek().kind != kind) fail(std::string("expected ") + tokenKindName(kind), peek());
    advance();
  }
  const Token& requireName(const char* what) {
    if (peek().kind != TokenKind::Name) fail(std::string("expected ") + what, peek());
    return advance();
  }
  // The word at the current position: a name, with the hyphens and names or
  // whole numbers written right after it ("read-only", "done-right", "step-2");
  // "" when no name is there.
  std::string wordAhead(size_t* tokenCount = nullptr) const {
    std::string word;
    size_t i = pos_;
    if (tokens_[i].kind != TokenKind::Name) return word;
    word = tokens_[i].text;
    while (i + 2 < tokens_.size() && tokens_[i + 1].kind == TokenKind::Minus &&
           tokens_[i + 1].column == tokens_[i].end && tokens_[i + 2].column == tokens_[i + 1].end &&
           (tokens_[i + 2].kind == TokenKind::Name ||
            (tokens_[i + 2].kind == TokenKind::Number && tokens_[i + 2].numberIsWhole))) {
      word += "-" + tokens_[i + 2].text;
      i += 2;
    }
    if (tokenCount) *tokenCount = i + 1 - pos_;
    return word;
  }
  std::string hyphenatedWord() {
    size_t count = 0;
    std::string word = wordAhead(&count);
    for (size_t i = 0; i < count; ++i) advance();
    return word;
  }
  bool acceptWord(std::string_view word) {
    if (wordAhead() != word) return false;
    hyphenatedWord();
    return true;
  }
  std::string requireWord(std::initializer_list<std::string_view> words) {
    for (auto w : words)
      if (acceptWord(w)) return std::string(w);
    std::string list;
    for (auto w : words) list += (list.empty() ? "" : " or ") + std::string(w);
    fail("expected " + list, peek());
  }
  // Whether the parenthesis at the current position closes just before the end
  // of the line (InitQuestion(701) rather than InitQuestion (700 + 1), x).
  bool closingParenEndsLine() const {
    int depth = 0;
    for (size_t i = pos_; i < tokens_.size(); ++i) {
      if (tokens_[i].kind == TokenKind::LeftParen) ++depth;
      if (tokens_[i].kind == TokenKind::RightParen && --depth == 0)
        return i + 1 < tokens_.size() && tokens_[i + 1].kind == TokenKind::End;
    }
    return false;
  }

  std::shared_ptr<Expr> make(Expr::Kind kind) {
    auto e = std::make_shared<Expr>();
    e->kind = kind;
    e->source = source_;
    return e;
  }
  ExprPtr finish(const std::shared_ptr<Expr>& e, size_t start) {
    size_t end = pos_ > 0 ? tokens_[pos_ - 1].end : start;
    e->begin = start;
    e->end = std::max(end, start);
    return e;
  }

  [[noreturn]] void fail(const std::string& message, const Token& at) const {
    std::string offending = at.kind == TokenKind::End ? std::string(text_) : std::string(text_.substr(at.column));
    throw ScriptError(message, offending);
  }

  SourceText source_;
  std::string_view text_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

bool isHostCall(std::string_view name, std::string* canonical) {
  for (auto h : kHostCalls) {
    if (equalsIgnoringCase(h, name)) {
      if (canonical) *canonical = std::string(h);
      return true;
    }
  }
  return false;
}

std::string stringLiteral(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

Statement parseStatement(std::string_view text) { return LineParser(text).statement(); }

Script parseScript(std::string_view source, const std::string& file) {
  Script script;
  script.file = file;
  int number = 0;
  size_t pos = 0;
  // A byte-order mark, as some editors write at the start of a UTF-8 file.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos <= source.size()) {
    size_t eol = source.find('\n', pos);
    if (eol == std::string_view::npos) eol = source.size();
    std::string_view raw = source.substr(pos, eol - pos);
    pos = eol + 1;
    ++number;
    std::string_view text;
    try {
      text = stripComment(raw);
      if (text.empty()) continue;
      Statement s = parseStatement(text);
      s.file = file;
      s.line = number;
      script.statements.push_back(std::move(s));
    } catch (const ScriptError& e) {
      throw e.at(file, number, std::string(text.empty() ? raw : text));
    }
    if (eol == source.size()) break;
  }
  return script;
}

// At most kMaximumScriptSize + 1 bytes are read: the one past the limit shows
// that the script is longer (or a stream without end, such as /dev/zero).
Script parseScriptFile(const std::string& path) {
  std::ifstream in(pathFromUtf8(path), std::ios::binary);
  if (!in) throw ScriptError("cannot read the script", path);
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t room = std::min(sizeof buffer, kMaximumScriptSize + 1 - content.size());
    in.read(buffer, static_cast<std::streamsize>(room));
    content.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMaximumScriptSize) {
      throw ScriptError(
          "the script is larger than " + std::to_string(kMaximumScriptSize >> 20) + " MiB, the most the player reads",
          path);
    }
    if (in.bad()) throw ScriptError("cannot read the script", path);
    if (!in) break;
  }
  Script script = parseScript(content, path);
  checkScript(script);
  return script;
}

}  // namespace k58627::player
