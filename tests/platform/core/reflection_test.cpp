#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

class Dial : public vt::Component {
    VT_TYPE(Dial, vt::Component)

public:
    float value = 0;
    int steps = 0;
    void SetValue(float v) { value = v; }
    void SetSteps(int s) { steps = s; }
};

VT_REFLECT(Dial) {
    type.Method("SetValue", &Dial::SetValue).Method("SetSteps", &Dial::SetSteps);
}

TEST(Reflection, MethodsAreFoundByNameAndTakeNumbersOfEitherKind) {
    test::TestWorld w;
    auto& d = w.Create().AddComponent<Dial>();
    const vt::TypeInfo* type = vt::Reflection::Find("Dial");
    ASSERT_EQ(type, &Dial::StaticType());
    type->FindMethod("SetValue")->call(&d, vt::MethodArg{1});
    EXPECT_FLOAT_EQ(d.value, 1.0f);
    type->FindMethod("SetSteps")->call(&d, vt::MethodArg{2.0f});
    EXPECT_EQ(d.steps, 2);
    type->FindMethod("SetSteps")->call(&d, vt::MethodArg{std::string("x")});
    EXPECT_EQ(d.steps, 0);  // an argument of another kind passes the default
    EXPECT_TRUE(type->IsA(vt::Component::StaticType()));
    EXPECT_EQ(type->FindMethod("Missing"), nullptr);
}

// Two types under one name would make content ambiguous: the registry refuses the second, naming where
// each was registered, and a real registration stops the process at start-up.
TEST(Reflection, ASecondTypeOfTheSameNameIsRefusedNamingBoth) {
    vt::TypeInfo twin;
    twin.name = "Dial";
    twin.origin = "src/game/other_dial.cpp";
    std::optional<std::string> error = vt::Reflection::TryAdd(&twin);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("'Dial'"), std::string::npos) << *error;
    EXPECT_NE(error->find("src/game/other_dial.cpp"), std::string::npos) << *error;
    EXPECT_NE(error->find("reflection_test.cpp"), std::string::npos) << *error;
    EXPECT_EQ(vt::Reflection::Find("Dial"), &Dial::StaticType());
    EXPECT_DEATH(vt::Reflection::Add(&twin), "'Dial' is registered twice");
}

}  // namespace
