object RewardForm: TRewardForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Reward'
  ClientHeight = 296
  ClientWidth = 291
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
  object SignalMemo: TMemo
    Left = 216
    Top = 16
    Width = 65
    Height = 24
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Alignment = taCenter
    WantReturns = False
    WordWrap = False
    Lines.Strings = (
      '0')
  end
  object RewardGauge: TCGauge
    Left = 231
    Top = 48
    Width = 35
    Height = 232
    Kind = gkVerticalBar
    ShowText = False
    ForeColor = clYellow
    MinValue = 0
    MaxValue = 133
  end
end
