#pragma once

#include <stdexcept>
#include <string>

// The toolkit's exception family. Every failure the toolkit raises is an
// Exception; the message is what the exception report shows.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// The silent abort: dropped by every handler of exceptions without a report.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

// A position in a text, counted from 1 for humans.
struct TSourcePos {
  int Line = 1;
  int Column = 1;
  bool operator==(const TSourcePos&) const = default;
};

// A window description could not be read: malformed text, an unknown class,
// property, value, field or handler. The message names the description and the
// line and column where reading stopped.
class EReadError : public Exception {
 public:
  EReadError(const std::string& origin, TSourcePos pos, const std::string& what)
      : Exception(origin + ", line " + std::to_string(pos.Line) + ", column " +
                  std::to_string(pos.Column) + ": " + what),
        Origin(origin),
        Pos(pos) {}
  std::string Origin;
  TSourcePos Pos;
};

// A built-in resource was looked up by a name the program does not carry.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// A property was given a value it cannot take (a range that is empty, a
// negative size, ...). The reader adds where the value came from.
class EInvalidValue : public Exception {
 public:
  using Exception::Exception;
};
