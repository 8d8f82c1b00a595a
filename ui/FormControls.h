#pragma once

#include <string_view>

// The named controls of the three forms, as members of whatever draws them. Kinds gives
// each kind's type: Edit, Label, Link, Button and ComboBox.
namespace velmora::form {

template <typename Kinds>
struct MainControls {
    typename Kinds::Edit EFile{};
    typename Kinds::Label LFile{};
    typename Kinds::Button BOpen{};
    typename Kinds::ComboBox CBSource{};
    typename Kinds::Label LSource{};
    typename Kinds::Label LResult{};
    typename Kinds::Label LStrings{};
    typename Kinds::ComboBox CBResult{};
    typename Kinds::ComboBox CBStrings{};
    typename Kinds::Button BStart{};
    typename Kinds::Button BAFiles{};
    typename Kinds::Button BADirs{};
    typename Kinds::Button BQuit{};
    typename Kinds::Label LStatus{};
    typename Kinds::Label Label1{};
    typename Kinds::Link Label2{};
    typename Kinds::Link Label3{};
};

template <typename Kinds>
struct ErrorControls {
    typename Kinds::Button Button1{};
    typename Kinds::Label Label1{};
    typename Kinds::Label Label2{};
};

template <typename Kinds>
struct YesNoControls {
    typename Kinds::Button Button1{};
    typename Kinds::Button Button2{};
    typename Kinds::Label Label1{};
};

// Calls bind(member, name) for each member, so that a window fills them from the controls
// it made from the form's description.
template <typename Kinds, typename Bind>
void BindControls(MainControls<Kinds>& c, Bind bind) {
    bind(c.EFile, "EFile");
    bind(c.LFile, "LFile");
    bind(c.BOpen, "BOpen");
    bind(c.CBSource, "CBSource");
    bind(c.LSource, "LSource");
    bind(c.LResult, "LResult");
    bind(c.LStrings, "LStrings");
    bind(c.CBResult, "CBResult");
    bind(c.CBStrings, "CBStrings");
    bind(c.BStart, "BStart");
    bind(c.BAFiles, "BAFiles");
    bind(c.BADirs, "BADirs");
    bind(c.BQuit, "BQuit");
    bind(c.LStatus, "LStatus");
    bind(c.Label1, "Label1");
    bind(c.Label2, "Label2");
    bind(c.Label3, "Label3");
}

template <typename Kinds, typename Bind>
void BindControls(ErrorControls<Kinds>& c, Bind bind) {
    bind(c.Button1, "Button1");
    bind(c.Label1, "Label1");
    bind(c.Label2, "Label2");
}

template <typename Kinds, typename Bind>
void BindControls(YesNoControls<Kinds>& c, Bind bind) {
    bind(c.Button1, "Button1");
    bind(c.Button2, "Button2");
    bind(c.Label1, "Label1");
}

}  // namespace velmora::form
