/*
 * Checks that SimpleTypeName turns a std::type_info into a short name without its enclosing
 * namespaces, classes or functions. The types declared first supply the scopes to strip: nested,
 * anonymous, templated and local to a function. Scopes inside template arguments stay in the
 * result.
 */
#include "engine/object/type_name.hpp"

#include <gtest/gtest.h>

#include <typeinfo>

struct TypeNameTestGlobal {};

namespace type_name_test {
namespace outer {
struct Plain {};
struct Outer {
    struct Inner {};
};
}  // namespace outer
namespace Ondravex {
template <class T>
struct Currency {};
}  // namespace Ondravex
namespace Gorlanveil {
struct MoneyData {};
}  // namespace Gorlanveil
template <class T>
struct Box {
    struct Lid {};
};
namespace {
struct Hidden {};
}  // namespace

// Local cannot be named outside this function, so its std::type_info is handed out instead. The
// reference stays good, as such objects live until the program ends.
const std::type_info& LocalClassType() {
    struct Local {};
    return typeid(Local);
}

}  // namespace type_name_test

namespace engine {
namespace {

using namespace type_name_test;

struct TypeNameCase {
    // A pointer, because a std::type_info cannot be copied.
    const std::type_info* type;
    std::string expected;
};

TEST(SimpleTypeName, DropsEveryScopeOutsideTemplateArguments) {
    const TypeNameCase cases[] = {
        {&typeid(int), "int"},
        {&typeid(TypeNameTestGlobal), "TypeNameTestGlobal"},
        {&typeid(outer::Plain), "Plain"},
        {&typeid(outer::Outer::Inner), "Inner"},
        {&typeid(Hidden), "Hidden"},
        {&typeid(Ondravex::Currency<Gorlanveil::MoneyData>),
         "Currency<type_name_test::Gorlanveil::MoneyData>"},
        {&typeid(Ondravex::Currency<Ondravex::Currency<outer::Outer::Inner>>),
         "Currency<type_name_test::Ondravex::Currency<type_name_test::outer::Outer::Inner> >"},
        {&typeid(Box<outer::Plain>::Lid), "Lid"},
        {&LocalClassType(), "Local"},
    };
    for (const TypeNameCase& c : cases)
        EXPECT_EQ(SimpleTypeName(*c.type), c.expected) << c.type->name();
}

TEST(SimpleTypeName, TemplateFormAnswersTheSameCachedName) {
    const std::string& name = SimpleTypeName<outer::Outer::Inner>();
    EXPECT_EQ(name, "Inner");
    // Equal addresses, not just equal text, show that both forms answer with one stored string.
    EXPECT_EQ(&name, &SimpleTypeName(typeid(outer::Outer::Inner)));
}

}  // namespace
}  // namespace engine
