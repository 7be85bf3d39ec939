#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

namespace gh::qt::uitest {

// The Qt Test classes of this program; each registers itself, and the runner runs one by name
// (as CTest does, one test per class) or all of them.
struct TestClass {
    std::string name;
    std::function<std::unique_ptr<QObject>()> create;
};

std::vector<TestClass>& TestClasses();

struct Registration {
    Registration(std::string name, std::function<std::unique_ptr<QObject>()> create) {
        TestClasses().push_back({std::move(name), std::move(create)});
    }
};

}  // namespace gh::qt::uitest

#define GH_REGISTER_UI_TEST(Class)                                   \
    static const ::gh::qt::uitest::Registration registration##Class( \
        #Class, [] { return std::make_unique<Class>(); })
