// An output stream buffer over a file descriptor that remembers why a write failed, so
// that a full disk or a closed descriptor is reported instead of ignored.
#pragma once

#include <array>
#include <streambuf>

namespace dornvale {

class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

    // The errno of the first write that failed; 0 while every write succeeded. Once a
    // write failed, every later one fails too.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool drain();
    bool writeAll(const char* p, std::size_t n);

    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_;
};

}  // namespace dornvale
