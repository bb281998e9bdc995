#include "player/Parser.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/Lexer.h"
#include "player/ScriptError.h"

namespace k58627::player {

namespace {

constexpr std::array<std::string_view, 4> kHostCalls = {"InitQuestion", "TestePoint", "Fermer", "Quitter"};
constexpr std::array<std::string_view, 13> kDirectives = {"folder", "deliver", "expect",   "case",  "print",
                                                          "trace",  "kill",    "hide",     "dialog", "balloon",
                                                          "readonly", "start", "prompt"};

bool isDirective(std::string_view word) {
  for (auto d : kDirectives)
    if (d == word) return true;
  return false;
}

class LineParser {
 public:
  explicit LineParser(std::string_view text) : text_(text), tokens_(tokenize(text)) {}

  Statement statement() {
    Statement s;
    s.text = std::string(text_);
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
    if (peek().kind == TokenKind::Name && lowerText(peek().text) == "set") advance();  // Set x = ...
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
      s.word = requireName("a case name").text;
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
    }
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
      s.trailing = requireWord({"exists", "missing"});
      return;
    }
    s.args.push_back({{}, expression()});
  }

  // --- expressions ---

  ExprPtr expression() {
    size_t start = peek().column;
    ExprPtr left = concatenation();
    if (peek().kind == TokenKind::Equal || peek().kind == TokenKind::NotEqual) {
      bool notEqual = advance().kind == TokenKind::NotEqual;
      ExprPtr right = concatenation();
      auto e = make(Expr::Kind::Compare, start);
      e->object = left;
      e->right = right;
      e->notEqual = notEqual;
      return finish(e, start);
    }
    return left;
  }

  ExprPtr concatenation() {
    size_t start = peek().column;
    ExprPtr left = unary();
    while (peek().kind == TokenKind::Ampersand) {
      advance();
      auto e = make(Expr::Kind::Concat, start);
      e->object = left;
      e->right = unary();
      left = finish(e, start);
    }
    return left;
  }

  ExprPtr unary() {
    size_t start = peek().column;
    if (peek().kind == TokenKind::Minus) {
      advance();
      auto e = make(Expr::Kind::Negate, start);
      e->object = unary();
      return finish(e, start);
    }
    if (peek().kind == TokenKind::Name && lowerText(peek().text) == "not" && !nextIs(1, TokenKind::Dot)) {
      advance();
      auto e = make(Expr::Kind::Not, start);
      e->object = unary();
      return finish(e, start);
    }
    return postfix();
  }

  ExprPtr postfix() {
    size_t start = peek().column;
    ExprPtr e = primary();
    while (peek().kind == TokenKind::Dot) {
      advance();
      const Token& member = requireName("a member name after '.'");
      auto m = make(Expr::Kind::Member, start);
      m->object = e;
      m->name = member.text;
      parenthesizedArguments(*m);
      e = finish(m, start);
    }
    return e;
  }

  ExprPtr primary() {
    const Token& t = peek();
    size_t start = t.column;
    switch (t.kind) {
      case TokenKind::Number: {
        advance();
        auto e = make(Expr::Kind::Literal, start);
        e->literal = numberValue(t);
        return finish(e, start);
      }
      case TokenKind::String: {
        advance();
        auto e = make(Expr::Kind::Literal, start);
        e->literal = Variant(t.text);
        return finish(e, start);
      }
      case TokenKind::Name: {
        advance();
        auto e = make(Expr::Kind::Name, start);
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
        if (!args.empty() && !args.back().name.empty())
          fail("a positional argument cannot follow a named one", peek());
        a.value = expression();
      }
      args.push_back(std::move(a));
      if (peek().kind != TokenKind::Comma) break;
      advance();
    }
    if (peek().kind != closing) fail(std::string("expected ',' or ") + tokenKindName(closing), peek());
    return args;
  }

  static Variant numberValue(const Token& t) {
    double value = std::stod(t.text);
    if (t.numberIsWhole && value <= std::numeric_limits<int32_t>::max()) return Variant(static_cast<int32_t>(value));
    return Variant(value);
  }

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
  bool acceptWord(std::string_view word) {
    if (peek().kind == TokenKind::Name && peek().text == word) {
      advance();
      return true;
    }
    return false;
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

  std::shared_ptr<Expr> make(Expr::Kind kind, size_t) {
    auto e = std::make_shared<Expr>();
    e->kind = kind;
    return e;
  }
  ExprPtr finish(const std::shared_ptr<Expr>& e, size_t start) {
    size_t end = pos_ > 0 ? tokens_[pos_ - 1].end : start;
    if (end < start) end = start;
    e->text = std::string(text_.substr(start, end - start));
    return e;
  }

  [[noreturn]] void fail(const std::string& message, const Token& at) const {
    std::string offending = at.kind == TokenKind::End ? std::string(text_) : std::string(text_.substr(at.column));
    throw ScriptError(message, offending);
  }

  std::string_view text_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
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

Statement parseStatement(std::string_view text) { return LineParser(text).statement(); }

Script parseScript(std::string_view source, const std::string& file) {
  Script script;
  script.file = file;
  int number = 0;
  size_t pos = 0;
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

Script parseScriptFile(const std::string& path) {
  std::ifstream in(pathFromUtf8(path), std::ios::binary);
  if (!in) throw ScriptError("cannot read the script", path);
  std::ostringstream content;
  content << in.rdbuf();
  return parseScript(content.str(), path);
}

}  // namespace k58627::player
