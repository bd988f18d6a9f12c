/*
 * Answers the game's questions to the desktop: which language to use, and how to show a web
 * address. The language is worked out from the first locale variable that is set, by splitting its
 * value into language, region and modifier. An address is checked first and then handed to a
 * separate xdg-open process, whose id is kept in a list. That list must be swept regularly by
 * reapChildren, as openUrl itself does not wait for the process.
 */
#include "DesktopDevice.h"

#include "engine/core/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace host {

int DesktopDevice::languageOfLocale(const std::string& locale) {
    std::string lang, region;
    size_t i = 0;
    // The cast to unsigned char is needed because isalpha and tolower are undefined for negative
    // char values. Reading stops at the first non-letter, so "de.UTF-8" gives "de".
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    // The text after '@' is compared as written, case included, so "zh@Hant" gives traditional
    // Chinese without any region.
    const std::string modifier = locale.find("@") != std::string::npos ? locale.substr(locale.find('@') + 1) : "";
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO" || modifier == "Hant") return TraditionalChinese;
        return Chinese;
    }
    if (lang == "fr") return French;
    if (lang == "de") return German;
    if (lang == "ko") return Korean;
    if (lang == "ja") return Japanese;
    return English;
}

int DesktopDevice::getLanguage() const {
    // The variables in the order the C library weighs them for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset and the next one is asked.
        if (v && *v) return languageOfLocale(v);
    }
    return English;
}

bool DesktopDevice::isOpenableUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    // Read as unsigned, so the bytes of UTF-8 letters (0x80 and up) pass, while space (0x20) and
    // control characters are refused.
    for (unsigned char c : url) {
        if (c < 0x21 || c == 0x7f) return false;
    }
    return true;
}

bool DesktopDevice::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        eng::Log::printf("DesktopDevice openUrl: refused %s", url.c_str());
        return false;
    }
    // Started directly, no shell: the address is one argument and nothing in
    // it is interpreted.
    std::string program = "xdg-open";
    // argv takes pointers to writable characters, so the constant texts are copied into strings
    // that live until the call returns.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, which is why rc and not errno goes to
    // strerror.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        eng::Log::printf("DesktopDevice openUrl: cannot start xdg-open: %s", std::strerror(rc));
        return false;
    }
    m_children.push_back(pid);
    return true;
}

void DesktopDevice::reapChildren() {
    // xdg-open hands over to the browser and ends quickly; collected here so
    // it leaves no zombie, without blocking the frame loop.
    for (auto it = m_children.begin(); it != m_children.end();) {
        int status = 0;
        const pid_t r = waitpid(*it, &status, WNOHANG);
        // Zero means still running, so the entry stays. A process id (ended) or -1 (nothing to
        // wait for) removes it, and erase gives the next position.
        it = (r == 0) ? std::next(it) : m_children.erase(it);
    }
}

} // namespace host
