/*
 * Implements a stream buffer that sends output to a file descriptor through a 64 KiB array.
 * Overflow, bulk puts and sync all go through drain, which passes the buffered bytes to writeAll
 * and resets the put area. writeAll retries on EINTR and partial writes and keeps the first error,
 * after which it refuses every write. The destructor drains whatever is left.
 */
#include "cli/FdOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dornvale {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() {
    drain();
}

bool FdOutputBuffer::writeAll(const char* p, std::size_t n) {
    if (error_) return false;
    while (n > 0) {
        const ssize_t done = ::write(fd_, p, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            // A write that returns 0 without errno is recorded as EIO.
            error_ = done < 0 ? errno : EIO;
            return false;
        }
        p += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

bool FdOutputBuffer::drain() {
    const bool ok = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The put area is reset even after a failure, so unwritten bytes are dropped rather than
    // filling the buffer.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return ok;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    // An overflow called with eof only flushes.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    // A put that fits in the remaining room is only copied; for example, 10 bytes with 100 free do
    // not reach the descriptor.
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // Too much for the buffer: what is buffered goes first, then these bytes directly.
    if (!drain() || !writeAll(s, size)) return 0;
    return n;
}

int FdOutputBuffer::sync() {
    return drain() ? 0 : -1;
}

}  // namespace dornvale
