#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace brixa::testing {

// While it lives, the calling thread meets file permissions as an ordinary
// user does. As root it takes the capabilities that override them (reading,
// writing and searching any file, acting as the owner of any file) out of
// its effective set, so a read-only folder refuses root too; they stay
// permitted and come back when the object goes. For any other user it
// changes nothing. Capabilities belong to a thread: what the thread hands to
// another one keeps root's rights.
class OrdinaryFileAccess {
public:
    OrdinaryFileAccess() {
        if (::geteuid() != 0) {
            applied_ = true;
            return;
        }
        if (!get(saved_))
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~kOverrides;
        applied_ = set(reduced);
        restore_ = applied_;
    }
    ~OrdinaryFileAccess() {
        if (restore_)
            set(saved_);
    }
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

    // False when root's capabilities could not be changed.
    bool applied() const { return applied_; }

private:
    static constexpr unsigned kOverrides =
        1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;

    static bool get(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool set(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct saved_[2] = {};
    bool applied_ = false;
    bool restore_ = false;
};

} // namespace brixa::testing
