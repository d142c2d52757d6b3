/*
 * Keeps text in one growing block that callers fill in place; prepare may move it, so pointers
 * from an earlier call no longer hold.
 */
#include "textio/output_buffer.h"

#include <algorithm>

namespace textio::detail {

char* OutputBuffer::prepare(std::size_t count) {
  if (capacity_ - size_ < count) {
    // Doubling keeps many small appends cheap; the first block has at least 4096 characters.
    std::size_t capacity = std::max({capacity_ * 2, size_ + count, std::size_t{1} << 12});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy_n(data_.get(), size_, data.get());
    data_ = std::move(data);
    capacity_ = capacity;
  }
  return data_.get() + size_;
}

void OutputBuffer::append(std::string_view text) {
  commit(std::copy(text.begin(), text.end(), prepare(text.size())));
}

}  // namespace textio::detail
