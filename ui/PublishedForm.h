#pragma once

#include <memory>
#include <utility>

namespace velmora {

// A form of the program, owned here and reachable through its global name (Main, Error,
// YesNo) for as long as it lives.
template <typename Form>
class PublishedForm {
public:
    PublishedForm(Form*& name, std::unique_ptr<Form> form) : name_(name), form_(std::move(form)) {
        name_ = form_.get();
    }
    ~PublishedForm() { name_ = nullptr; }
    PublishedForm(const PublishedForm&) = delete;
    PublishedForm& operator=(const PublishedForm&) = delete;

private:
    Form*& name_;
    std::unique_ptr<Form> form_;
};

}  // namespace velmora
