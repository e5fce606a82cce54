// The rooms of the tree (rooms.txt, written by the build): no two rooms
// depend on each other, and no source includes a header of a room that its
// own room does not link, directly or through the rooms it links.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// headers and sources are relative to folder, and links holds the names of other rooms.
struct Room {
  std::string folder;
  std::vector<std::string> links, headers, sources;
};

// Each line gives a room's name and folder, then words that a keyword sorts: in "a dir links b c
// headers x.h", b and c go to links and x.h to headers. Words before the first keyword are
// ignored, and a file that cannot be read gives an empty map.
std::map<std::string, Room> ReadRooms() {
  std::map<std::string, Room> rooms;
  std::ifstream in(ROOMS_FILE);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, word;
    if (!(words >> name)) continue;
    Room& r = rooms[name];
    words >> r.folder;
    std::vector<std::string>* list = nullptr;
    while (words >> word) {
      if (word == "links")
        list = &r.links;
      else if (word == "headers")
        list = &r.headers;
      else if (word == "sources")
        list = &r.sources;
      else if (list)
        list->push_back(word);
    }
  }
  return rooms;
}

// Every room that name reaches through its links, itself included.
std::set<std::string> Reach(const std::map<std::string, Room>& rooms, const std::string& name) {
  std::set<std::string> seen;
  std::vector<std::string> todo{name};
  while (!todo.empty()) {
    std::string r = todo.back();
    todo.pop_back();
    // A room already seen is not followed again, which makes the walk end even when the links form
    // a circle.
    if (!seen.insert(r).second) continue;
    // A linked name that is not in the list stays in the result but leads no further.
    if (auto it = rooms.find(r); it != rooms.end())
      for (const std::string& l : it->second.links) todo.push_back(l);
  }
  return seen;
}

// Only includes in quotes count; those in angle brackets are passed over. A file that cannot be
// opened gives an empty list.
std::vector<std::string> Includes(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::vector<std::string> out;
  // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
  // string, hence the re delimiter.
  static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, include)) out.push_back(m[1]);
  return out;
}

// Guards the two tests below, whose loops would pass without checking anything if the list were
// empty.
TEST(Rooms, EveryRoomIsListed) {
  std::map<std::string, Room> rooms = ReadRooms();
  for (const char* name :
       {"platform_text", "platform_machine", "platform_dos", "platform_start", "printer",
        "printer_destinations", "toolkit_look", "toolkit", "velkv_lib"})
    EXPECT_TRUE(rooms.count(name)) << name;
}

// The walk starts at each link and not at the room, because Reach includes its starting point and
// would report every room.
TEST(Rooms, NoTwoRoomsDependOnEachOther) {
  std::map<std::string, Room> rooms = ReadRooms();
  for (const auto& [name, room] : rooms)
    for (const std::string& link : room.links)
      EXPECT_FALSE(Reach(rooms, link).count(name))
          << name << " links " << link << ", which leads back to " << name;
}

TEST(Rooms, NoRoomIncludesFromARoomItDoesNotLink) {
  std::map<std::string, Room> rooms = ReadRooms();
  // The keys are folder and header joined, so they match only includes written from the top of the
  // source tree.
  std::map<std::string, std::string> owner;  // header path -> its room
  for (const auto& [name, room] : rooms)
    for (const std::string& h : room.headers) owner[room.folder + "/" + h] = name;
  for (const auto& [name, room] : rooms) {
    std::set<std::string> reach = Reach(rooms, name);
    std::vector<std::string> files = room.sources;
    // Headers are checked like sources, since what they include reaches everyone who uses them.
    files.insert(files.end(), room.headers.begin(), room.headers.end());
    for (const std::string& f : files) {
      std::string path = room.folder + "/" + f;
      for (const std::string& inc : Includes(std::string(SOURCE_DIR) + "/" + path)) {
        auto it = owner.find(inc);
        // A header that no room lists is not this test's concern. A room's own headers pass
        // because its reach includes itself.
        if (it == owner.end()) continue;
        EXPECT_TRUE(reach.count(it->second))
            << path << " includes " << inc << " of room " << it->second << ", which " << name
            << " does not link: a room includes only from the rooms below it";
      }
    }
  }
}

}  // namespace
