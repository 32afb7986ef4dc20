#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "toolkit/Application.h"
#include "toolkit/Robot.h"
#include "ui/Unit1.h"

// The mixer window on Qt, shown, with a robot to act on it.
class QtMixerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Form1);
    Form1->Show();
    robot_ = CreateRobot(*Form1);
  }
  void TearDown() override {
    robot_.reset();
    application_.reset();
    Form1 = nullptr;
  }
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<Robot> robot_;
};
