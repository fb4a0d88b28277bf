#pragma once

#include "core/Services.h"

namespace TestSupport {

// Keeps the services as they were: it saves every service pointer when it is made and puts
// them all back when it goes, so a fixture sets what it needs and leaves nothing dangling, even
// when an assertion ends the test early. Make it a fixture's last member: it is then made after
// the objects the fixture points the services at and goes before them.
class ScopedServices {
public:
    ScopedServices() : saved_(Core::services()) {}
    ~ScopedServices() { Core::services() = saved_; }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Core::Services saved_;
};

} // namespace TestSupport
