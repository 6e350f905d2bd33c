object FreqCntrForm1: TFreqCntrForm1
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Frequency 1'
  ClientHeight = 100
  ClientWidth = 200
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  object FrequencyMemo: TMemo
    Left = 20
    Top = 40
    Width = 160
    Height = 40
    Hint = 'Type in a Frequency Value'
    BorderStyle = bsNone
    Color = clBlack
    Font.Color = clAqua
    Font.Height = -27
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ReadOnly = True
    Alignment = taCenter
    WantReturns = False
    WordWrap = False
    ShowHint = True
    Lines.Strings = (
      '0000')
  end
end
