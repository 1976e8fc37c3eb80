#pragma once
#include <utility>

namespace platform {

// The one loaded instance of a form. Referring to it loads it when it is not
// loaded, as referring to a form does: the form is built first and its load
// handler runs once the form is registered, because load handlers refer to
// their own form.
template <class Form>
class LoadedForm {
public:
    Form& get() {
        if (!form_) {
            form_ = new Form();
            form_->Form_Load();
        }
        return *form_;
    }
    bool loaded() const { return form_ != nullptr; }
    void unload() { delete std::exchange(form_, nullptr); }
    // The form is going away by itself (it unloads itself or is being destroyed).
    void forget(const Form* form) {
        if (form_ == form) form_ = nullptr;
    }

private:
    Form* form_ = nullptr;
};

}  // namespace platform
