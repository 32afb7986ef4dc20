#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "toolkit/Component.h"
#include "toolkit/Object.h"

class TForm;

// A form class's published members: the fields that the window description
// fills with the controls it makes, and the handlers its events name. This
// explicit table is how a description is bound to C++ members; nothing is
// found by naming convention.
struct TPublishedField {
  std::string_view Name;
  // Stores `component` in the field; false when the field cannot hold its class.
  std::function<bool(TForm& form, TComponent& component)> Bind;
};

struct TPublishedMethod {
  std::string_view Name;
  std::function<TNotifyEvent(TForm& form)> Bind;
};

struct TPublishedTable {
  std::string_view ClassName;  // the class the description's root must name
  std::vector<TPublishedField> Fields;
  std::vector<TPublishedMethod> Methods;
};

template <class Form, class Control>
TPublishedField PublishField(std::string_view name, Control* Form::*field) {
  return {name, [field](TForm& form, TComponent& component) {
            auto* control = dynamic_cast<Control*>(&component);
            if (control == nullptr) return false;
            static_cast<Form&>(form).*field = control;
            return true;
          }};
}

template <class Form>
TPublishedMethod PublishMethod(std::string_view name, void (Form::*method)(TObject*)) {
  return {name, [method](TForm& form) -> TNotifyEvent {
            auto* self = &static_cast<Form&>(form);
            return [self, method](TObject* sender) { (self->*method)(sender); };
          }};
}
