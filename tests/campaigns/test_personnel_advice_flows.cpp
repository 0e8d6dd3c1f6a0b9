// The personnel advices carried through to their orders, driven by keys and the pointer on a
// small realm: the territory advices pick their place on the world map, the aide advices
// their man from the list; resigning a post. The map and the lists are saved as PNGs.
#include <cstring>
#include <filesystem>
#include <functional>

#include "campaigns/advice.h"
#include "campaigns/advice_flow.h"
#include "campaigns/distinct_sounds.h"
#include "campaigns/world_pins.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "government/economy_fixture.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/location_code.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/field_screens.h"
#include "support/pump_script.h"

using namespace economy_test;
namespace fs = std::filesystem;

namespace {

using test_support::count_se;
using test_support::logged;
using test_support::PumpScript;
using test_support::start_keyboard_script;

constexpr int PLAYER = 1;
constexpr int RULER = 2;
constexpr int LORD = 3;  // lord of OTHER_CASTLE under the ruler
constexpr int PAGE = 4;  // serves the player
constexpr int KNIGHT = 5;
constexpr int INFL = 5000;

constexpr int CASTLE_SITE = 300 * WORLD_MAP_WIDTH + 300;
constexpr int TOWN_SITE = 300 * WORLD_MAP_WIDTH + 420;
constexpr int OTHER_SITE = 420 * WORLD_MAP_WIDTH + 300;

class PersonnelAdviceFlows : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        clear_tasks_and_jobs();
        std::memset(g_traits, 0, sizeof g_traits);
        test_support::start_field_screens();
        g_player = PLAYER;
        // The ruler sits in CASTLE and holds TOWN himself; LORD holds OTHER_CASTLE for him.
        make_place(CASTLE, PLACE_KIND_CASTLE, RULER, RULER, 2);
        make_place(TOWN, PLACE_KIND_TOWN, RULER, RULER, 1);
        make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, RULER, LORD, 3);
        std::strcpy(g_place_names[OTHER_CASTLE], "Keep");
        make_character(PLAYER, JOB_OFFICER, RULER, CASTLE);
        make_character(RULER, JOB_MONARCH, 0, CASTLE);
        make_character(LORD, JOB_LORD, RULER, OTHER_CASTLE);
        make_character(PAGE, JOB_SOLDIER, PLAYER, CASTLE);
        g_characters[PLAYER].rank = RANK_KNIGHT * 1000000;
        g_characters[LORD].rank = RANK_KNIGHT * 1000000;
        g_characters[RULER].rank = RANK_KING * 1000000;
        g_characters[PLAYER].merit_influence = 9000 * 10000;  // Infl never exceeds Achiev
        set_character_infl(g_characters[PLAYER], INFL);
        for (int a = 1; a <= 5; ++a)
            for (int b = 1; b <= 5; ++b) g_relations[a][b] = make_relation_cell(500, 0, 0);
        const char* names[] = {"", "Hans", "King Ulrich", "Lord Berg", "Page Tim"};
        for (int c = 1; c <= 4; ++c) {
            std::strcpy(g_character_names[c], names[c]);
            g_characters[c].party = c;
            g_characters[c].location = g_characters[c].home;
            g_character_stats[c].current_hp = 10;
        }
        pins_.pin(CASTLE, CASTLE_SITE);
        pins_.pin(TOWN, TOWN_SITE);
        pins_.pin(OTHER_CASTLE, OTHER_SITE);
        sounds_.install();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        g_close_menus = 0;
        pins_.restore();
        sounds_.restore();
    }
    // Confirms the Infl question, and the superior's answer when it still waits.
    static void pay_and_listen(PumpScript& s) { s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12); }
    static void click_pin(PumpScript& s, int site) {
        s.click(site % WORLD_MAP_WIDTH, site / WORLD_MAP_WIDTH + 20).away();
    }
    // The fixture's start again, everything it changed put back first.
    void fresh() {
        TearDown();
        SetUp();
    }
    int infl() const { return character_infl(g_characters[PLAYER]); }
    campaigns_test::WorldPins pins_;
    campaigns_test::DistinctSounds sounds_;
    int refused_ = -1;
};

TEST_F(PersonnelAdviceFlows, TerritoryAdvicesPickTheirPlacePayAndOrder) {
    struct Case {
        const char* what;
        void (*prepare)();
        void (*advise)(int, int);
        int site;   // the pin clicked
        int price;  // its base; strangers pay the base
        std::function<void()> check;
    };
    const Case cases[] = {
        {"appointment to the town the ruler holds", [] {}, advise_appointment, TOWN_SITE, 1 * 50 + 1500,
         [] {
             EXPECT_EQ(g_area_places[TOWN].lord, PLAYER);
             EXPECT_EQ(logged("Townの領主になりました。"), 1);
         }},
        {"grant of the town", [] {}, advise_territory_grant, TOWN_SITE, 1 * 20 + 700,
         [] {
             EXPECT_EQ(g_area_places[TOWN].lord, PLAYER);
             EXPECT_EQ(logged("Townが我が軍団管轄になりました。"), 1);
         }},
        {"seat move of the castle's lord to the town",
         [] {
             g_area_places[CASTLE].lord = PLAYER;
             set_character_job(g_characters[PLAYER], JOB_LORD);
         },
         advise_seat_move, TOWN_SITE, 1 * 10 + 100,
         [] {
             EXPECT_EQ(g_area_places[TOWN].lord, PLAYER);
             EXPECT_EQ(g_area_places[CASTLE].lord, RULER) << "the old seat goes to the town's lord";
             EXPECT_EQ(logged("Townに移転しました。"), 1);
         }},
    };
    for (const Case& k : cases) {
        fresh();
        k.prepare();
        PumpScript s;
        s.shot(fs::path("screens") / "advice_territory_map.png");
        click_pin(s, k.site);
        pay_and_listen(s);
        start_keyboard_script(s);
        k.advise(PLAYER, RULER);
        EXPECT_FALSE(headless::frame_limit_hit()) << k.what;
        EXPECT_EQ(infl(), INFL - k.price) << k.what;
        k.check();
    }
}

TEST_F(PersonnelAdviceFlows, TheDismissalOfALordCostsHisFavourAndAPinNotOfferedIsRefused) {
    const int price = advice_price(PLAYER, RULER, lord_dismissal_advice_base(RULER, LORD));
    ASSERT_GE(price, 500);
    const int affinity = relation_affinity(g_relations[LORD][PLAYER]);
    headless::clear_sound_calls();
    PumpScript s;
    // The town is the ruler's own (no lord to dismiss): its pin only refuses.
    click_pin(s, TOWN_SITE);
    s.call([this] { refused_ = count_se(SE_REFUSED); }, 2);
    click_pin(s, OTHER_SITE);
    pay_and_listen(s);
    start_keyboard_script(s);
    advise_lord_dismissal(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(refused_, 1);
    EXPECT_EQ(infl(), INFL - price);
    EXPECT_EQ(g_area_places[OTHER_CASTLE].lord, RULER);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_OFFICER);
    EXPECT_LT(relation_affinity(g_relations[LORD][PLAYER]), affinity);
}

TEST_F(PersonnelAdviceFlows, AideAdvicesChooseTheirManAndLendOrRecommendHim) {
    // The lists hold one candidate each: Lord Berg is the only host and the only vassal
    // of the ruler to lend, Page Tim the player's only man.
    struct Case {
        const char* what;
        void (*advise)(int, int);
        int subject, master, lender;
        bool knight;  // the ruler's knight joins: a lord is never lent to an officer
    };
    const Case cases[] = {
        {"himself to a host", advise_self_as_aide, PLAYER, LORD, RULER, false},
        {"a vassal lent to him", advise_aide_dispatch, KNIGHT, PLAYER, RULER, true},
        {"his man recommended", advise_recommendation, PAGE, RULER, 0, false},
    };
    for (const Case& k : cases) {
        fresh();
        if (k.knight) {
            make_character(KNIGHT, JOB_OFFICER, RULER, CASTLE);
            g_characters[KNIGHT].party = KNIGHT;
            g_character_stats[KNIGHT].current_hp = 10;
            g_characters[KNIGHT].rank = RANK_KNIGHT * 1000000;
            g_characters[KNIGHT].level = 7;
            std::strcpy(g_character_names[KNIGHT], "Sir Kurt");
        }
        const int price = k.advise == advise_self_as_aide     ? 100
                          : k.advise == advise_recommendation ? 50
                                                              : (RANK_KNIGHT + 5) * 20 + 7 * 4;
        PumpScript s;
        s.key(KEY_INPUT_RETURN, 12).shot(fs::path("screens") / "advice_aide_question.png");
        pay_and_listen(s);
        start_keyboard_script(s);
        k.advise(PLAYER, RULER);
        EXPECT_FALSE(headless::frame_limit_hit()) << k.what;
        EXPECT_EQ(infl(), INFL - price) << k.what;
        EXPECT_EQ(character_master(g_characters[k.subject]), k.master) << k.what;
        EXPECT_EQ(character_direct_superior(g_characters[k.subject]), k.lender) << k.what;
    }

    // Lent to Lord Berg, the player asks the ruler who lent him to call him back.
    fresh();
    set_character_superiors(g_characters[PLAYER], LORD, RULER);
    PumpScript back;
    pay_and_listen(back);
    start_keyboard_script(back);
    advise_aide_return(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(infl(), INFL - 50);
    EXPECT_EQ(character_master(g_characters[PLAYER]), RULER);
    EXPECT_EQ(character_direct_superior(g_characters[PLAYER]), 0);
}

TEST_F(PersonnelAdviceFlows, InflShortOfThePriceRefusesBeforeAnyList) {
    set_character_infl(g_characters[PLAYER], 49);
    for (void (*advise)(int, int) : {advise_recommendation, advise_self_as_aide, advise_recruitment}) {
        clear_message_log();
        PumpScript s;  // nothing to press: a list left open would run into the frame limit
        start_keyboard_script(s, 60);
        advise(PLAYER, RULER);
        EXPECT_FALSE(headless::frame_limit_hit());
        EXPECT_EQ(logged("必要なInflが足りません。"), 1);
    }
    EXPECT_EQ(infl(), 49);
}

TEST_F(PersonnelAdviceFlows, ACorpsCommanderOrALordResignsHisPost) {
    struct Case {
        const char* what;
        int job;
        const char* log;
    };
    const Case cases[] = {
        {"corps commander", JOB_CORPS_LEADER, "軍団長の職を辞任しました。"},
        {"lord", JOB_LORD, "領主の職を辞任しました。"},
    };
    for (const Case& k : cases) {
        fresh();
        g_area_places[CASTLE].lord = PLAYER;
        set_character_job(g_characters[PLAYER], k.job);
        PumpScript s;
        s.shot(fs::path("screens") / "advice_resign_post.png").key(KEY_INPUT_RETURN, 12);
        start_keyboard_script(s);
        advise_resignation(PLAYER, RULER);
        EXPECT_FALSE(headless::frame_limit_hit()) << k.what;
        EXPECT_NE(character_job(g_characters[PLAYER]), k.job) << k.what;
        EXPECT_EQ(logged(k.log), 1) << k.what;
        EXPECT_EQ(character_master(g_characters[PLAYER]), RULER) << k.what << ": still in service";
        EXPECT_EQ(infl(), INFL) << k.what;
        if (k.job == JOB_LORD) {
            EXPECT_EQ(g_area_places[CASTLE].lord, RULER);
        }
    }
}

TEST_F(PersonnelAdviceFlows, TheRulerAgreesBeforeALordIsMadeCorpsCommander) {
    g_area_places[CASTLE].lord = PLAYER;
    set_character_job(g_characters[PLAYER], JOB_LORD);
    // The ruler stands beside the player as a walker of the map, so that his answer shows.
    constexpr int WALKER = 5;
    const MapObjectRecord saved_walker = g_map_objects[WALKER];
    g_map_objects[WALKER] = MapObjectRecord{};
    g_map_objects[WALKER].location = g_characters[RULER].location;
    g_characters[RULER].map_object = WALKER;
    std::memset(g_speech_bubbles, 0, sizeof g_speech_bubbles);
    // The player's post when the ruler's answer first shows.
    int job_when_agreed = -1;
    auto watch = [&job_when_agreed] {
        for (int b = 1; b < SPEECH_BUBBLE_ROWS && job_when_agreed < 0; ++b)
            if (g_speech_bubbles[b].speaker == RULER && g_speech_bubbles[b].line_id == LINE_ADVICE_AGREED)
                job_when_agreed = character_job(g_characters[PLAYER]);
    };
    PumpScript s;
    s.key(KEY_INPUT_RETURN, 2);
    for (int f = 0; f < 40; ++f) s.call(watch, 1);
    s.key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(s);
    advise_appointment(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    g_map_objects[WALKER] = saved_walker;
    EXPECT_EQ(job_when_agreed, JOB_LORD);
    EXPECT_EQ(character_job(g_characters[PLAYER]), JOB_CORPS_LEADER);
    EXPECT_EQ(infl(), INFL - 5000);
}

}  // namespace
