#pragma once

#include "engine/render/Device.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace host {

/// The desktop's answers: the language from the locale variables, web
/// addresses opened with xdg-open.
class DesktopDevice final : public eng::Device {
public:
    int getLanguage() const override;
    bool openUrl(const std::string& url) override;
    /// Collects finished helper processes; called once a frame.
    void reapChildren();

    /// The language number of a locale name such as "zh_CN.UTF-8" or "de".
    static int languageOfLocale(const std::string& locale);
    /// Only http and https addresses without control characters are opened.
    static bool isOpenableUrl(const std::string& url);

private:
    std::vector<pid_t> m_children;
};

} // namespace host
