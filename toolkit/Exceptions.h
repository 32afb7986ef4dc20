#pragma once

#include <exception>
#include <memory>
#include <string>

// The toolkit's exception family. Every failure the toolkit raises is an
// Exception; the message is what the exception report shows. It keeps its
// message itself rather than in a std::runtime_error, whose string of the old
// library ABI would link a second string implementation into the Windows
// program; shared, so that copying an exception cannot throw.
class Exception : public std::exception {
 public:
  explicit Exception(const std::string& message)
      : message_(std::make_shared<const std::string>(message)) {}
  const char* what() const noexcept override { return message_->c_str(); }
  std::string Message() const { return *message_; }

 private:
  std::shared_ptr<const std::string> message_;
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
