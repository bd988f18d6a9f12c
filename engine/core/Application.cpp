/*
 * Remembers the application object constructed last; its destructor clears the pointer only while
 * it still points to that object.
 */
#include "engine/core/Application.h"

namespace eng {

namespace {
Application* g_application = nullptr;
} // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::shared() { return g_application; }

} // namespace eng
