// The bout of the fight: the rules of a blow and the loop Puzzle1 and Puzzle2 share.
#include <algorithm>
#include <cstdio>

#include "base/MyError.h"
#include "platform/MyKeyb.h"
#include "puzzles/FightModule.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

// Plays one timed bout, with its differences between Puzzle1 and Puzzle2 held in a rules table and
// a sprite layout. FightBoutLoad has to succeed first; FightBoutRun then resets the shared g_view
// and lets BoutRun work on it until the bout is won, the time is up, Escape is pressed or drawing
// fails. Each pass counts time, moves the fighter, throws a punch and draws, in that order.
// FightPunch and FightLand change the bout's numbers and queue sounds in a list, which BoutRun
// plays.
const FightRules kFightBout1 = {"Puzzle1", 2, {{4, 3, 2, 4, 3}, {3, 4, 6, 2, 2}, {0, 0, 0, 0, 0}}};
// Damage is looked up by place, then by stage: here a blow from place 2 at stage 2 takes 4. The
// first table has two places, so its third row of zeros is out of reach of the clamped place.
const FightRules kFightBout2 = {"Puzzle2", 3, {{2, 2, 1, 2, 3}, {3, 4, 2, 1, 1}, {1, 1, 4, 3, 4}}};

namespace {

// The bout's sound slots.
enum {
    kCryOnSecond = 1,
    kCryOnEighth = 2,
    kStepSound = 3,
    kTickSound = 4,
    kSwingSound = 5,
    kGaugeLowSound = 6,
    kGaugeHighSound = 7,
    kGaugeFullSound = 8,
    kMusic = 9,
};

// One view serves both bouts; FightGetView reads it and FightViewState hands it out for writing.
FightView g_view;

}  // namespace

FightView& FightViewState() {
    return g_view;
}

const FightView& FightGetView() {
    return g_view;
}

// Counts the punch as it starts; the damage comes later, from FightLand.
void FightPunch(FightBout& bout, SoundList* sounds) {
    ++bout.punches;
    if (bout.punches == 2) sounds->Play(kCryOnSecond);
    if (bout.punches == 8) sounds->Play(kCryOnEighth);
    sounds->Play(kSwingSound);
}

void FightLand(FightBout& bout, const FightRules& rules, SoundList* sounds) {
    // Place and stage index the damage table, and stage can reach 5 below, so both are held inside
    // it.
    const int32_t place = std::clamp(bout.place, 0, rules.places - 1);
    const int32_t stage = std::clamp(bout.stage, 0, kFightStages - 1);
    bout.strength = std::max(0, bout.strength - rules.damage[place][stage]);
    // The fifths of strength still left, rounded down. At half strength this is 2, giving stage 3
    // and gauge 2; at zero it is 0, giving stage 5 and gauge 4.
    const int32_t worn = bout.strength * 5 / kFightStrength;
    // The first blow leads to stage 1 however hard it is; later stages follow the strength left.
    bout.stage = bout.stage == 0 ? 1 : 5 - worn;
    const int32_t before = bout.gauge;
    bout.gauge = 4 - worn;
    // Sounds mark a rise by a single step. A blow that leaves the gauge where it was plays none of
    // them.
    if ((before == 0 && bout.gauge == 1) || (before == 1 && bout.gauge == 2)) {
        sounds->Play(kGaugeLowSound);
    } else if (before == 2 && bout.gauge == 3) {
        sounds->Play(kGaugeHighSound);
    } else if (before == 3 && bout.gauge == 4) {
        sounds->Play(kGaugeFullSound);
    }
}

int32_t FightBoutLoad(ModuleFiles& files, const char* module, const char* const* sprites,
                      int32_t spriteCount, const char* const* sounds, int32_t soundCount) {
    int32_t status = ModuleLoad(files, module, sprites, spriteCount, sounds, soundCount);
    if (status != 0) return status;
    // Both bouts play the music of the title, from its own folder.
    char path[256];
    std::snprintf(path, sizeof path, "%s\\Puzzle0\\zic.wav", PuzzlesRoot());
    // The music goes in the slot after the module's own sounds. BoutRun plays it from slot 9, so
    // callers have to pass exactly eight sounds, in the order of the slots above.
    files.soundCount = soundCount + 1;
    if (SoundLoad(files.soundCount, path) == 0) {
        ErrorReport(0, "File open Failure.", "version 1.01", module, __LINE__);
        return 3;
    }
    return 0;
}

namespace {

// Keeps references to the rules, files and layout, so these must outlive it; the bout's progress
// is in g_view, not here.
class BoutRun {
  public:
    BoutRun(PuzzleContext* ctx, const FightRules& rules, const ModuleFiles& files,
            const BoutSprites& layout)
        : ctx_(ctx), rules_(rules), files_(files), layout_(layout) {}

    int32_t Run() {
        SoundSetLoop(kMusic, 1);
        SoundPlay(kMusic);
        SprSetClip(0, 640, 0, 480);
        // The arcade picture is drawn here once. DrawBout later redraws just the pictures placed
        // at the fight screen's corner.
        int32_t status = DrawFrame([&](uint16_t* surface) {
            Draw(surface, layout_.arcade, 0, 0, 0);
            Draw(surface, layout_.decor, kFightScreenLeft, kFightScreenTop, 0);
            Draw(surface, layout_.fighter[0], kFightScreenLeft, kFightScreenTop, 0);
        });
        StepClock step(20);
        StepClock second(1000);
        FightBout& bout = g_view.bout;
        while (status == 0) {
            // Nothing is read or drawn until the step is due, which paces the whole bout.
            if (!step.Due()) continue;
            if (EscapeDown()) {
                ctx_->done = 1;
                ctx_->result = 0;
                break;
            }
            if (second.Due()) {
                ++bout.seconds;
                SoundPlay(kTickSound);
            }
            // In the pass where the count reaches the limit, no move or punch is taken any more,
            // but the last count is still drawn below.
            if (bout.seconds < kFightSeconds) {
                // A layout with a transi picture moves by StepWithPicture; a negative index
                // chooses StepOnePlace.
                status = layout_.transi >= 0 ? StepWithPicture() : StepOnePlace();
                if (status != 0) break;
                if (space_.NewPress(KeybIsDown(SCAN_SPACE))) status = Punch();
                if (status != 0) break;
            }
            status = DrawBout();
            if (status != 0) break;
            // Checked after drawing, so the final picture is the one held. A win outranks the time
            // running out.
            if (FightWon(bout) || bout.seconds >= kFightSeconds) {
                ctx_->done = 1;
                ctx_->result = FightWon(bout) ? 1 : 0;
                HoldFrame(3000);
                break;
            }
        }
        SprSetClip(0, 640, 0, 480);
        return status;
    }

  private:
    void Draw(uint16_t* surface, int32_t sprite, int32_t x, int32_t y, int32_t frame) const {
        // An index outside the loaded sprites draws nothing, which lets a layout leave a picture
        // out with a negative number.
        if (sprite < 0 || sprite >= files_.spriteCount) return;
        SprDraw(files_.sprites[sprite], surface, x, y, frame, files_.format);
    }

    int32_t DrawBout() const {
        return DrawFrame([&](uint16_t* surface) {
            const FightBout& bout = g_view.bout;
            const int32_t x = kFightScreenLeft, y = kFightScreenTop;
            Draw(surface, layout_.decor, x, y, 0);
            // The seconds count is itself the frame number of these two sprites.
            Draw(surface, layout_.chiffre, x, y, bout.seconds);
            Draw(surface, layout_.kobrok, x, y, bout.seconds);
            if (!FightWon(bout)) Draw(surface, layout_.knight, x, y, bout.stage);
            const int32_t place = std::clamp(bout.place, 0, kFightMaxPlaces - 1);
            const int32_t fighter = g_view.stepping ? layout_.transi : layout_.fighter[place];
            // Between punches punchFrame is -1, which becomes frame 0, the same picture a punch
            // starts with.
            const int32_t frame = g_view.stepping ? 0 : std::max(0, g_view.punchFrame);
            // At place 0 the gauge covers the fighter; at the other places the fighter covers the
            // gauge.
            if (bout.place == 0) {
                Draw(surface, fighter, x, y, frame);
                Draw(surface, layout_.gauge, x, y, bout.gauge);
            } else {
                Draw(surface, layout_.gauge, x, y, bout.gauge);
                Draw(surface, fighter, x, y, frame);
            }
        });
    }

    // Two places: the arrow held moves the fighter across, shown on the way.
    int32_t StepWithPicture() {
        FightBout& bout = g_view.bout;
        int32_t to = -1;
        // Reads the key as held, not as newly pressed. The place test stops a repeat: with Right
        // still down at place 1, nothing more happens.
        if (KeybIsDown(SCAN_RIGHT) && bout.place == 0) {
            to = 1;
        } else if (KeybIsDown(SCAN_LEFT) && bout.place == 1) {
            to = 0;
        }
        if (to < 0) return 0;
        SoundPlay(kStepSound);
        // Set before drawing, so the crossing picture is already layered with the gauge as the new
        // place needs.
        bout.place = to;
        g_view.stepping = true;
        int32_t status = DrawBout();
        g_view.stepping = false;
        if (status == 0) HoldFrame(150);
        return status;
    }

    // Three places: one place a press of an arrow.
    int32_t StepOnePlace() {
        FightBout& bout = g_view.bout;
        // Both trackers are asked in every call, before either result is used, so that neither
        // misses a change of its key.
        const bool right = right_.NewPress(KeybIsDown(SCAN_RIGHT));
        const bool left = left_.NewPress(KeybIsDown(SCAN_LEFT));
        int32_t to = bout.place;
        // With three places the fighter stays within 0 to 2, and Right wins when both arrows are
        // newly pressed.
        if (right && bout.place < rules_.places - 1) {
            to = bout.place + 1;
        } else if (left && bout.place > 0) {
            to = bout.place - 1;
        }
        if (to == bout.place) return 0;
        SoundPlay(kStepSound);
        bout.place = to;
        // The old picture stays up for this pause; the DrawBout later in the same pass shows the
        // new place.
        HoldFrame(70);
        return 0;
    }

    // The punch's five pictures, the blow landing on the last.
    int32_t Punch() {
        FightBout& bout = g_view.bout;
        SoundList sounds;
        FightPunch(bout, &sounds);
        PlaySounds(sounds);
        int32_t status = 0;
        for (int32_t frame = 0; frame < 5 && status == 0; ++frame) {
            if (frame == 4) {
                SoundList blow;
                // Lands before the last picture is drawn, so that picture already shows the new
                // stage and gauge. If drawing fails earlier, the blow does not land.
                FightLand(bout, rules_, &blow);
                PlaySounds(blow);
            }
            g_view.punchFrame = frame;
            status = DrawBout();
            if (status == 0) HoldFrame(150);
        }
        // Reset on failure too, so the view does not stay in mid-punch.
        g_view.punchFrame = -1;
        return status;
    }

    PuzzleContext* ctx_;
    const FightRules& rules_;
    const ModuleFiles& files_;
    const BoutSprites& layout_;
    PressTracker space_, right_, left_;
};

}  // namespace

int32_t FightBoutRun(PuzzleContext* ctx, const FightRules& rules, const ModuleFiles& files,
                     const BoutSprites& layout) {
    SetRunningPuzzle(kFightPuzzle);
    // Starts the bout from its initial values. Afterwards only the screen is set back to None, so
    // the final numbers stay readable, and the rules must live on as long as the view points to
    // them.
    g_view = FightView{};
    g_view.screen = FightScreen::Bout;
    g_view.rules = &rules;
    int32_t status = BoutRun(ctx, rules, files, layout).Run();
    g_view.screen = FightScreen::None;
    SetRunningPuzzle(0);
    return status;
}

}  // namespace puzzles
