#pragma once

#include <string>

namespace eng {

/// What the game asks of the device it runs on. The host installs the real
/// one; the default answers English and opens nothing.
class Device {
public:
    /// Device language numbers: 0 English, 1 simplified Chinese, 2 traditional
    /// Chinese, 3 French, 5 German, 9 Korean, 10 Japanese (others answer 0).
    enum Language { English = 0, Chinese = 1, TraditionalChinese = 2, French = 3, German = 5, Korean = 9, Japanese = 10 };

    virtual ~Device() = default;
    virtual int getLanguage() const = 0;
    /// Opens a web address in the browser; false when it cannot be started.
    virtual bool openUrl(const std::string& url) = 0;

    /// The installed device; never null.
    static Device& shared();
    /// Installs `device` (not owned), or the default again when null.
    static void install(Device* device);
};

} // namespace eng
