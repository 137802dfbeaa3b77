// Root passes over a folder's permissions by two capabilities; a test that needs a folder's
// permissions to hold for root too gives them up for a while.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kelvara::test {

// Adds or removes the two capabilities that pass over a folder's permissions (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH) in the effective set of the calling thread; the permitted set keeps them,
// so they can be taken back. Processes forked meanwhile start without them.
inline bool setFolderCapabilities(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const __u32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective = on ? (data[0].effective | (data[0].permitted & bits)) : (data[0].effective & ~bits);
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace kelvara::test
