// The .NET peer of our record files: classes of the same names and fields as the game's records.
//   Twinroad.exe write DIR   writes every sample record as DIR/<sample>.dat
//   Twinroad.exe read FILE   reads a record file and prints its description
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class Progression {
  public int currentLevel;
  public int lastOpenLevel;
  public Dictionary<int, LevelResult> records = new Dictionary<int, LevelResult>();

  [Serializable]
  public class LevelResult {
    public int highscore;
    public int maxHighscore;
    public LevelResult(int score, int high) { highscore = score; maxHighscore = Math.Max(score, high); }
  }

  public override string ToString() {
    return string.Format("{0} current={1} open={2} records=[{3}]", GetType().Name, currentLevel, lastOpenLevel,
        string.Join(",", records.Select(r => r.Key + ":" + r.Value.highscore + "/" + r.Value.maxHighscore)));
  }
}

[Serializable]
public class HardProgression : Progression {
  public HashSet<int> unlockedLevels = new HashSet<int>();
  public override string ToString() {
    return base.ToString() + " unlocked=[" + string.Join(",", unlockedLevels.OrderBy(x => x)) + "]";
  }
}

[Serializable]
public class EventData {
  public Dictionary<string, object> parameters = new Dictionary<string, object>();
  public override string ToString() {
    return "EventData [" + string.Join(",", parameters.Select(p => p.Key + "=" + (p.Value is int ? "i:" : "s:") + p.Value)) + "]";
  }
}

[Serializable]
public class SkinShop {
  public int current;
  public SortedSet<int> purchases = new SortedSet<int> { 0 };
  [field: NonSerialized] public event Action<int> OnSkinChanged;
  public void ApplyCurrentSkin() { if (OnSkinChanged != null) OnSkinChanged(current); }
  public override string ToString() { return "SkinShop current=" + current + " purchases=[" + string.Join(",", purchases) + "]"; }
}

public static class Peer {
  static Dictionary<string, object> Samples() {
    var s = new Dictionary<string, object>();
    s["progression_empty"] = new Progression();
    var p = new Progression { currentLevel = 3, lastOpenLevel = 5 };
    p.records[1] = new Progression.LevelResult(10, 12);
    p.records[2] = new Progression.LevelResult(11, 9);
    s["progression"] = p;
    var big = new Progression { currentLevel = 499, lastOpenLevel = 500 };
    for (int i = 0; i < 500; i++) big.records[i] = new Progression.LevelResult(i % 30, i % 30 + 2);
    s["progression_500"] = big;
    s["hard_empty"] = new HardProgression();
    var h = new HardProgression { currentLevel = 1, lastOpenLevel = 2 };
    h.records[4] = new Progression.LevelResult(7, 8);
    h.unlockedLevels.Add(4);
    h.unlockedLevels.Add(9);
    s["hard"] = h;
    s["event_empty"] = new EventData();
    var e = new EventData();
    e.parameters["level_number"] = 12;
    e.parameters["level_name"] = "Level 12 \u00e9\u4e2d";
    e.parameters["result"] = "game_closed";
    e.parameters["level_type"] = "normal";
    e.parameters["level_diff"] = "normal";
    e.parameters["time"] = -3;
    s["event"] = e;
    s["shop_fresh"] = new SkinShop();
    var shop = new SkinShop { current = 2 };
    shop.purchases.Add(5);
    shop.purchases.Add(2);
    s["shop"] = shop;
    return s;
  }

  public static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    if (args.Length == 2 && args[0] == "write") {
      foreach (var sample in Samples())
        using (var f = File.Create(Path.Combine(args[1], sample.Key + ".dat"))) formatter.Serialize(f, sample.Value);
      return 0;
    }
    if (args.Length == 2 && args[0] == "read") {
      using (var f = File.OpenRead(args[1])) Console.WriteLine(formatter.Deserialize(f));
      return 0;
    }
    Console.Error.WriteLine("usage: Twinroad.exe write DIR | read FILE");
    return 2;
  }
}
