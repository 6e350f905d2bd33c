object SuppressForm: TSuppressForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Suppress'
  ClientHeight = 336
  ClientWidth = 354
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
  object SupprsSignalMemo: TMemo
    Left = 212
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
  object SuppressGauge: TCGauge
    Left = 227
    Top = 48
    Width = 35
    Height = 272
    Kind = gkVerticalBar
    ShowText = False
    ForeColor = clYellow
    MinValue = 0
    MaxValue = 133
  end
  object GateSignalMemo: TMemo
    Left = 282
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
  object GateGauge: TCGauge
    Left = 297
    Top = 48
    Width = 35
    Height = 272
    Kind = gkVerticalBar
    ShowText = False
    ForeColor = clYellow
    MinValue = 0
    MaxValue = 133
  end
end
