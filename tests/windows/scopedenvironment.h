#pragma once

#include "platform/windows/win32.h"

#include <string>

namespace lw::test {

// Sets an environment variable of this process, which programs it starts inherit, and takes
// it away again when the object goes.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::wstring name, const std::wstring& value) : name_(std::move(name))
    {
        SetEnvironmentVariableW(name_.c_str(), value.c_str());
    }
    ~ScopedEnvironment() { SetEnvironmentVariableW(name_.c_str(), nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::wstring name_;
};

}  // namespace lw::test
