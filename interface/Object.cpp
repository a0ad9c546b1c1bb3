/*
 * Tracks where each game object is: not yet found, in the hand, stored or destroyed. The constant
 * table is copied on first use into g_obj, whose rows then carry the changing state, the spare
 * value and the loaded sprite. ObjectInit adds the sprites, while state queries work without it
 * because they fill the table themselves. ObjectGive and ObjectDestroy are the moves that keep a
 * row's state and the held number in step; the plain setters change one of the two. Saving covers
 * state and spare value, not the held number.
 */
#include "interface/Object.h"

#include <cstdio>
#include <cstring>

#include "base/MyError.h"
#include "platform/MyMouse.h"
#include "sprites/ResourceSprite.h"
#include "state/SaveIo.h"

namespace {

// Number, name, sprite base name, sprite, state, spare value, anachronism flag.
const ObjectRecord kObjectTable[kObjectCount] = {
    {0, "", "", nullptr, 0, 0, 0},
    {1, "QUIRDO", "quirdo", nullptr, 0, 0, 1},
    {2, "BILLETS_LOTERIE", "billet", nullptr, 0, 0, 1},
    {3, "SEAU", "seau", nullptr, 0, 0, 0},
    {4, "CROCODILE_CELLULOID", "crocodil", nullptr, 0, 0, 1},
    {5, "MIRVANE_MINIATURE", "mirvane", nullptr, 0, 0, 1},
    {6, "POSTER_TO_BE_APART", "poster", nullptr, 0, 0, 1},
    {7, "COUTEAU_SUISSE", "couteau", nullptr, 0, 0, 1},
    {8, "GANT_COTE_DE_MAILLE", "gant", nullptr, 0, 0, 0},
    {9, "MONTRE_TALQUINE", "montre", nullptr, 0, 0, 1},
    {10, "PETITE_CLE_ANCIENNE", "peticlef", nullptr, 0, 0, 0},
    {11, "BOITE_A_VACHES", "boiteva", nullptr, 0, 0, 1},
    {12, "POT_BLEU", "potbleu", nullptr, 0, 0, 0},
    {13, "POT_JAUNE", "potjaune", nullptr, 0, 0, 0},
    {14, "RELIQUE_01", "relique", nullptr, 0, 0, 0},
    {15, "", "", nullptr, 0, 0, 0},
    {16, "", "", nullptr, 0, 0, 0},
    {17, "GUIDE_ORVANTE", "guide", nullptr, 0, 0, 1},
    {18, "CD_LASER", "cd-laser", nullptr, 0, 0, 1},
    {19, "BRIQUET_ZUP", "briquet", nullptr, 0, 0, 1},
    {20, "HACHE", "hache", nullptr, 0, 0, 0},
    {21, "SACOCHE_POSTIER", "sacoche", nullptr, 0, 0, 1},
    {22, "DRAGONAL", "dragonal", nullptr, 0, 0, 1},
    {23, "EPEE_DE_TOLEDE", "epee", nullptr, 0, 0, 1},
    {24, "RATEAU", "rateau", nullptr, 0, 0, 0},
    {25, "CLUB_DE_GOLF", "club", nullptr, 0, 0, 1},
    {26, "REVUE_MIRLA", "mirla", nullptr, 0, 0, 1},
    {27, "SERINGUE", "seringue", nullptr, 0, 0, 1},
    {28, "BOITIER_GARAGISTE", "boitier", nullptr, 0, 0, 1},
    {29, "SACHET_FRITES", "frites", nullptr, 0, 0, 1},
    {30, "FIOLE_BLEUE", "fioleble", nullptr, 0, 0, 0},
    {31, "RELIQUE_02", "relique", nullptr, 0, 0, 0},
    {32, "", "", nullptr, 0, 0, 0},
    {33, "", "", nullptr, 0, 0, 0},
    {34, "PARCHEMIN_1", "parchemi", nullptr, 0, 0, 0},
    {35, "CARAFE_DE_VIN", "carafvin", nullptr, 0, 0, 1},
    {36, "CARTON_PIZZA", "carton", nullptr, 0, 0, 1},
    {37, "CLE_DE_VOITURE", "Clefvoi", nullptr, 0, 0, 1},
    {38, "PAIRE_DE_PANTOUFLES", "pantoufl", nullptr, 0, 0, 1},
    {39, "GRANDE_CLE_ANCIENNE", "granclef", nullptr, 0, 0, 0},
    {40, "PARCHEMIN_2", "parchemi", nullptr, 0, 0, 0},
    {41, "BOUTEILLE_ORSELLO", "bouteill", nullptr, 0, 0, 1},
    {42, "GOURDE_CUIR", "gourde", nullptr, 0, 0, 0},
    {43, "FARINE", "farine", nullptr, 0, 0, 0},
    {44, "TELEPHONE_PORTABLE", "teleph2", nullptr, 0, 0, 1},
    {45, "BOURSE_ECUS", "ecu", nullptr, 0, 0, 0},
    {46, "BALAIS_TOILETTES", "balaitoi", nullptr, 0, 0, 1},
    {47, "AIGUILLE_DENTISTE", "aiguille", nullptr, 0, 0, 1},
    {48, "GLOBE_OCULAIRE", "oeil", nullptr, 0, 0, 0},
    {49, "FIOLE_VERTE", "fioleve", nullptr, 0, 0, 0},
    {50, "FIOLE_ROUGE", "fiolero", nullptr, 0, 0, 0},
    {51, "RELIQUE_03", "relique", nullptr, 0, 0, 0},
    {52, "", "", nullptr, 0, 0, 0},
    {53, "", "", nullptr, 0, 0, 0},
    {54, "BALLES_GOLF", "balle", nullptr, 0, 0, 1},
    {55, "BOULE_BOWLING", "boule", nullptr, 0, 0, 1},
    {56, "CHEMISE_LEOPARD", "chemise", nullptr, 0, 0, 1},
    {57, "STETHOSCOPE", "stethos", nullptr, 0, 0, 1},
    {58, "DEBOUCHE_EVIER", "debevier", nullptr, 0, 0, 1},
    {59, "CASQUETTE", "Casquett", nullptr, 0, 0, 1},
    {60, "MICRO", "micro", nullptr, 0, 0, 1},
    {61, "BOUTEILLE_EAU_MINERALE", "eau", nullptr, 0, 0, 1},
    {62, "BIGOUDI", "bigoudi", nullptr, 0, 0, 1},
    {63, "TOQUE", "toque", nullptr, 0, 0, 1},
    {64, "PISTOLET_GUIMAUVE", "pistolet", nullptr, 0, 0, 1},
    {65, "PLOT", "plot", nullptr, 0, 0, 1},
    {66, "SOMBRERO", "sombrero", nullptr, 0, 0, 1},
    {67, "PETITE_CUILLERE", "cuillere", nullptr, 0, 0, 1},
    {68, "EPONGE", "eponge", nullptr, 0, 0, 1},
    {69, "FLACON_VESPRINE", "flacon", nullptr, 0, 0, 1},
    {70, "RELIQUE_04", "relique", nullptr, 0, 0, 0},
    {53, "", "", nullptr, 0, 0, 0},
    {72, "", "", nullptr, 0, 0, 0},
    {73, "CORDE", "corde", nullptr, 0, 0, 0},
    {74, "BOL_CHOCOLAT", "bolvide", nullptr, 0, 0, 1},
    {75, "LUNETTES_DENTISTE", "lunette", nullptr, 0, 0, 1},
    {76, "BAGUE", "bague", nullptr, 0, 0, 0},
    {77, "PARCHEMIN_3", "parchemi", nullptr, 0, 0, 0},
    {78, "COUVERCLE_SOUPIERE", "couvercl", nullptr, 0, 0, 1},
    {79, "PARAPLUIE_GOLF", "paraplui", nullptr, 0, 0, 1},
    {80, "CASQUE_POMPIER", "casque", nullptr, 0, 0, 1},
    {81, "COMBINE_TELEPHONE", "telephon", nullptr, 0, 0, 1},
    {82, "COUPE_EN_ARGENT_VIDE", "coupear", nullptr, 0, 0, 0},
    {83, "COUPE_EN_ARGENT_PLEINE_DE_SABLE", "coupesab", nullptr, 0, 0, 0},
    {84, "SPRAY_BUCCAL", "spray", nullptr, 0, 0, 1},
    {85, "OS", "os", nullptr, 0, 0, 0},
    {86, "KEPI", "kepi", nullptr, 0, 0, 1},
    {87, "POCHES_A_GLACES", "Glaces", nullptr, 0, 0, 1},
    {88, "CLE_ANCIENNE", "granclef", nullptr, 0, 0, 0},
    {89, "BALAIS", "balai", nullptr, 0, 0, 1},
    {90, "KOVA_VIDE", "kova", nullptr, 0, 0, 0},
    {91, "KOVA_PLUS_LAIT", "kovalait", nullptr, 0, 0, 1},
    {92, "FIOLE_BLANCHE", "fiolebla", nullptr, 0, 0, 0},
    {93, "ARROSOIR", "arrosoir", nullptr, 0, 0, 1},
    {94, "SEAU_DE_PLAGE_VIDE", "seauvid", nullptr, 0, 0, 0},
    {95, "SEAU_DE_PLAGE_PLEIN_DE_SABLE", "seaupl", nullptr, 0, 0, 1},
    {96, "FLECHES", "fleche", nullptr, 0, 0, 0},
    {97, "ARBALETE", "arbalete", nullptr, 0, 0, 0},
    {72, "", "", nullptr, 0, 0, 0},
    {99, nullptr, nullptr, nullptr, 0, 0, 0},
};

// Rows of each level counted by ObjectCountAnachronistic, first and last included.
constexpr int32_t kLevelRows[5][2] = {{0, 14}, {16, 31}, {33, 51}, {53, 70}, {72, 97}};

// held and a row's state are separate records of the same fact. ObjectGetHeld reads the first and
// ObjectIsHeld the second, so code that changes one has to change the other.
struct ObjectModule {
    ObjectRecord table[kObjectCount];
    int32_t held = kObjectNone;
    bool tableFilled = false;
};

ObjectModule g_obj;

// An object is known by its row in the table; the number stored inside the row is not consulted in
// these functions.
bool Valid(int32_t n) {
    return n >= 0 && n < kObjectCount;
}

void FreeSprites() {
    for (ObjectRecord& row : g_obj.table) {
        // The pointer is cleared after the free, so calling this again, from a second ObjectInit
        // or from ObjectShutdown, frees nothing twice.
        if (row.sprite != nullptr) MemFree(row.sprite);
        row.sprite = nullptr;
    }
}

void FillTable() {
    // Copying the table again would reset the states and lose the loaded sprite pointers. The
    // first fill also clears held, so a number passed to ObjectSetHeld before it does not last.
    if (g_obj.tableFilled) return;
    std::memcpy(g_obj.table, kObjectTable, sizeof g_obj.table);
    g_obj.held = kObjectNone;
    g_obj.tableFilled = true;
}

}  // namespace

// On a second call the states and spare values survive, since the table is already filled; the
// sprites are loaded anew and the hand is emptied.
int32_t ObjectInit() {
    FillTable();
    // A second start reloads every sprite.
    FreeSprites();
    for (int32_t n = 0; n < kObjectCount - 1; ++n) {
        ObjectRecord& row = g_obj.table[n];
        // Rows without a sprite name are gaps in the numbering and keep a null sprite.
        if (row.spriteName == nullptr || row.spriteName[0] == '\0') continue;
        char name[32];
        std::snprintf(name, sizeof name, "%s.spr", row.spriteName);
        // Rows 14, 31, 51 and 70 all name relique, and each asks the loader for itself.
        // FreeSprites frees row by row, so rows must not be made to share one pointer.
        row.sprite = ResourceSpriteLoadRequired(name);
        if (row.sprite == nullptr) {
            ErrorReport(0, "Object Failure.", nullptr, "Object", __LINE__);
            // Rows loaded before the failure keep their sprites until ObjectShutdown or the next
            // ObjectInit frees them.
            return 3;
        }
    }
    g_obj.held = kObjectNone;
    return 0;
}

int32_t ObjectShutdown() {
    // Has to come before the reset, which would wipe the only pointers to the sprites. The store
    // function set by ObjectSetStore lies outside g_obj and stays.
    FreeSprites();
    g_obj = ObjectModule{};
    return 0;
}

// Puts all objects back to not found but keeps the sprites and the held number. The spare value
// becomes -1 here, whereas a freshly filled table has 0.
void ObjectReset() {
    FillTable();
    for (ObjectRecord& row : g_obj.table) {
        row.state = OBJECT_INITIAL;
        row.spare = -1;
    }
}

// A number outside the table reads as never found, so ObjectWasTaken and ObjectIsHeld answer 0 for
// it.
int32_t ObjectGetState(int32_t n) {
    FillTable();
    return Valid(n) ? g_obj.table[n].state : OBJECT_INITIAL;
}

void ObjectSetState(int32_t n, int32_t state) {
    FillTable();
    if (Valid(n)) g_obj.table[n].state = state;
}

// Points into the live table, so the caller sees later state changes through it.
const ObjectRecord* ObjectGetRecord(int32_t n) {
    FillTable();
    return Valid(n) ? &g_obj.table[n] : nullptr;
}

ResourceSprite* ObjectGetSprite(int32_t n) {
    FillTable();
    return Valid(n) ? g_obj.table[n].sprite : nullptr;
}

int32_t ObjectGetHeld() {
    return g_obj.held;
}

// A number outside the table empties the hand. The row's state and the mouse cursor are not
// changed, which is why InventoryTake and InventoryDrop also call ObjectSetState.
void ObjectSetHeld(int32_t n) {
    g_obj.held = Valid(n) ? n : kObjectNone;
}

// Counts the flagged objects of a level (1 to 5) that have left the initial state, so a destroyed
// one still counts. Level 1 covers rows 0 to 14, of which eight are flagged: 1, 2, 4, 5, 6, 7, 9
// and 11. With 1 held, 2 destroyed and 3 stored the result is 2, as 3 is not flagged.
int32_t ObjectCountAnachronistic(int32_t level) {
    FillTable();
    if (level < 1 || level > 5) return 0;
    int32_t count = 0;
    for (int32_t n = kLevelRows[level - 1][0]; n <= kLevelRows[level - 1][1]; ++n) {
        if (g_obj.table[n].anachronistic == 1 && g_obj.table[n].state != OBJECT_INITIAL) ++count;
    }
    return count;
}

// Returns string literals, which the caller must not free.
const char* ObjectStateName(int32_t state) {
    switch (state) {
        case OBJECT_INITIAL:
            return "Etat initial";
        case OBJECT_HELD:
            return "Curseur actif";
        case OBJECT_STORED:
            return "Dans inventaire";
        case OBJECT_DESTROYED:
            return "Detruit";
        default:
            return "Inconnu";
    }
}

// Two words per object in row order, state then spare value. ObjectLoad depends on this order, so
// a change here breaks existing saves unless the loader still accepts it.
int32_t ObjectSave(FileHandle file) {
    FillTable();
    int32_t words[kObjectCount * 2];
    for (int32_t n = 0; n < kObjectCount; ++n) {
        words[2 * n] = g_obj.table[n].state;
        words[2 * n + 1] = g_obj.table[n].spare;
    }
    return SaveWriteWords(file, words, kObjectCount * 2);
}

int32_t ObjectLoad(FileHandle file) {
    FileSaveReader source(file);
    return ObjectLoad(source);
}

int32_t ObjectLoad(SaveReader& source) {
    FillTable();
    int32_t words[kObjectCount * 2];
    int32_t got = 0;
    int32_t status = SaveReadWords(source, words, kObjectCount * 2, &got);
    // Nothing in the table has been changed yet, so a failed read leaves the current game as it
    // was.
    if (status != 0) return status;
    // The position gives the meaning: word 6 is the state of row 3 and word 7 its spare value.
    // Rows past the last word read keep what they had. The range test below relies on
    // OBJECT_INITIAL being the lowest state and OBJECT_DESTROYED the highest.
    for (int32_t i = 0; i < got; ++i) {
        ObjectRecord& row = g_obj.table[i / 2];
        if (i % 2 == 1) {
            row.spare = words[i];
        } else {
            // A state the game never writes would make the object neither here nor anywhere;
            // it is taken as never found.
            row.state = (words[i] >= OBJECT_INITIAL && words[i] <= OBJECT_DESTROYED)
                            ? words[i]
                            : OBJECT_INITIAL;
        }
    }
    return 0;
}

namespace {
// Where an object given while another is held puts that one (the inventory's InventoryAdd),
// handed over at start-up.
int32_t (*g_store)(int32_t n) = nullptr;
}  // namespace

// Lets ObjectGive put objects away without this file including the inventory, which itself
// includes Object.h. Until it is set, ObjectGive marks the previous object as stored but places it
// in no slot.
void ObjectSetStore(int32_t (*store)(int32_t n)) {
    g_store = store;
}

// Null both when the hand is empty and when the held object has no sprite loaded.
ResourceSprite* ObjectGetHeldSprite() {
    const int32_t held = ObjectGetHeld();
    return held == kObjectNone ? nullptr : ObjectGetSprite(held);
}

// Puts n in the hand and stores what was there. With 3 held, giving 20 passes 3 to the store
// function, marks it stored, then marks 20 held and shows its sprite as the cursor.
void ObjectGive(int32_t n) {
    FillTable();
    if (!Valid(n)) return;
    int32_t state = g_obj.table[n].state;
    // An object the player already has is not given twice; a destroyed one can be given again.
    if (state == OBJECT_HELD || state == OBJECT_STORED) return;
    int32_t h = g_obj.held;
    if (h != kObjectNone) {
        // With all 25 slots full the object is still marked as stored, as the game always
        // did; the scripts never hand out that many.
        if (g_store) g_store(h);
        g_obj.table[h].state = OBJECT_STORED;
    }
    g_obj.table[n].state = OBJECT_HELD;
    g_obj.held = n;
    MouseSetSpriteCursor(g_obj.table[n].sprite);
}

void ObjectDestroy(int32_t n) {
    FillTable();
    if (!Valid(n)) return;
    // Emptied first, so the hand never refers to a destroyed object. The mouse cursor and the
    // inventory slots are not touched here.
    if (g_obj.held == n) g_obj.held = kObjectNone;
    g_obj.table[n].state = OBJECT_DESTROYED;
}

int32_t ObjectIsDestroyed(int32_t n) {
    return ObjectGetState(n) == OBJECT_DESTROYED ? 1 : 0;
}

// True for held, stored and destroyed objects alike: once found, an object counts as taken until
// ObjectReset, or a load or ObjectSetState, returns it to its initial state.
int32_t ObjectWasTaken(int32_t n) {
    return ObjectGetState(n) != OBJECT_INITIAL ? 1 : 0;
}

int32_t ObjectIsHeld(int32_t n) {
    return ObjectGetState(n) == OBJECT_HELD ? 1 : 0;
}
