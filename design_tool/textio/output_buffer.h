// Internal to the text layer: the text waiting to be written to a channel.
// Records are rendered straight into it: `prepare` gives room at the end,
// `commit` says where the text now ends.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace textio::detail {

class OutputBuffer {
 public:
  // Room for at least `count` more characters; returns where they go.
  char* prepare(std::size_t count);
  // The text now ends at `end`, which lies in the room last prepared.
  void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

  void append(std::string_view text);
  void push_back(char c) { append(std::string_view(&c, 1)); }

  void clear() { size_ = 0; }

  std::string_view view() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace textio::detail
