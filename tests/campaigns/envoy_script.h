// The diplomacy fixture with the envoy boxes answered by a script: the proposal menu, the
// number input and the yes/no questions take their answers in order, the store chooser
// gives one item, and every menu and question shown is kept for the test to read.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "campaigns/diplomacy_fixture.h"
#include "campaigns/envoys.h"

namespace diplomacy_test {

// The answers still to give and what was shown. A menu is kept as its title and its entry
// names joined by "|".
struct EnvoyScript {
    std::vector<int> menu_answers, numbers, yes_no_answers;
    int store_item = 0;
    std::vector<std::string> menus, questions;
};

class ScriptedEnvoys : public DiplomacyWorld {
  protected:
    void SetUp() override {
        DiplomacyWorld::SetUp();
        saved_ = g_envoy_question_hooks;
        g_envoy_question_hooks = {&scripted_menu, &scripted_number, &scripted_yes_no, &scripted_store_item};
        script_ = {};
        current() = &script_;
        std::memset(g_character_origins, 0, sizeof g_character_origins);
    }
    void TearDown() override {
        g_envoy_question_hooks = saved_;
        current() = nullptr;
        g_close_menus = 0;
    }
    // An item of the place's store.
    static void store_item(int item, int place) {
        g_items[item].type = 1;
        g_items[item].container = 8 * 1000000;
        g_items[item].owner = place;
        for (int& slot : g_place_stores[place])
            if (slot == 0) {
                slot = item;
                break;
            }
        std::strcpy(g_item_names[item], "Vase");
    }
    EnvoyScript script_;

  private:
    static EnvoyScript*& current() {
        static EnvoyScript* script = nullptr;
        return script;
    }
    static int pop(std::vector<int>& v, int otherwise) {
        if (v.empty()) return otherwise;
        const int front = v.front();
        v.erase(v.begin());
        return front;
    }
    static int scripted_menu(const char* title, const char (*names)[32], const char (*)[128], int count) {
        std::string shown = title;
        for (int k = 0; k < count; ++k) shown += std::string("|") + names[k];
        current()->menus.push_back(shown);
        return pop(current()->menu_answers, 0);
    }
    static int scripted_number(int cancel_value, int, int max) {
        return std::min(pop(current()->numbers, cancel_value), max);
    }
    static int scripted_yes_no(const char* text, int) {
        current()->questions.push_back(text);
        return pop(current()->yes_no_answers, 0);
    }
    static int scripted_store_item(int) { return current()->store_item; }

    EnvoyQuestionHooks saved_{};
};

}  // namespace diplomacy_test
