#pragma once

#include <cstddef>
#include <string>

namespace zelva::scripts {

// Where a producer of bytes (the normaliser) puts them: a file, a buffer in
// memory, whatever a front end has.
class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Takes the next `size` bytes (possibly none). Throws to end the producing
  // call, for instance when the bytes cannot be stored.
  virtual void Write(const unsigned char* bytes, std::size_t size) = 0;
};

// Appends the bytes to a string the caller keeps.
class StringByteSink final : public ByteSink {
 public:
  explicit StringByteSink(std::string& target) : target_(target) {}

  void Write(const unsigned char* bytes, std::size_t size) override {
    target_.append(reinterpret_cast<const char*>(bytes), size);
  }

 private:
  std::string& target_;
};

}  // namespace zelva::scripts
