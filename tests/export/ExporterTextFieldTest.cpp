/*
 * An exporter text field starts out empty and dispatches CHANGE only when a write brings a text
 * different from the one it already holds.
 */
#include "export/ExporterTextField.h"

#include <gtest/gtest.h>

TEST(ExporterTextFieldTest, WritingADifferentTextDispatchesChangeAndTheSameTextNothing) {
    auto field = std::make_shared<ExporterTextField>();
    int changes = 0;
    field->addEventListener(platform::Event::CHANGE, [&](platform::Event&) { ++changes; });
    EXPECT_EQ(field->text(), "");
    field->setText("");
    EXPECT_EQ(changes, 0);
    field->setText("mPlay");
    field->setText("mPlay");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(field->text(), "mPlay");
}
