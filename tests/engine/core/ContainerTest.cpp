/*
 * Checks that a container returns the very object bound to a type, asks its parent for types it
 * lacks, and asserts when a type is bound nowhere.
 */
#include <gtest/gtest.h>

#include "engine/inject/Container.h"

namespace zb {
namespace {

struct ServiceA {};
struct ServiceB {};

TEST(ContainerTest, ChildScopeResolvesThroughItsParent) {
    ServiceA a;
    ServiceB b;
    Container project;
    project.Bind(a);
    Container scene(&project);
    scene.Bind(b);
    EXPECT_EQ(&scene.Resolve<ServiceA>(), &a);
    EXPECT_EQ(&scene.Resolve<ServiceB>(), &b);
    // Lookups go from child to parent and not back, so the parent neither finds nor lists the
    // child's binding.
    EXPECT_EQ(project.TryResolve<ServiceB>(), nullptr);
    EXPECT_EQ(project.bindingOrder().size(), 1u);
}

TEST(ContainerTest, MissingBindingIsAProgrammerError) {
    // Throwing from the handler turns the assert into something the test can catch. The handler is
    // global, so it is reset at the end.
    SetAssertHandler([](const char*, const char*, int, std::string_view msg) {
        throw std::logic_error(std::string(msg));
    });
    Container c;
    EXPECT_THROW(c.Resolve<ServiceA>(), std::logic_error);
    SetAssertHandler({});
}

}  // namespace
}  // namespace zb
